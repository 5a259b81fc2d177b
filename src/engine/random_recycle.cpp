/*
 * Counts the calls to Next, so that the seed and that count are enough to bring a saved generator
 * back to the same place.
 */
#include "engine/random_recycle.h"

#include <limits>

#include "storage/binary_stream.h"

namespace gorvex {

RandomRecycle::RandomRecycle(int32_t seed) : seed_(seed), generator_(static_cast<uint32_t>(seed)) {}

void RandomRecycle::Restart(int32_t seed) {
    seed_ = seed;
    count_ = 0;
    generator_.seed(static_cast<uint32_t>(seed));
}

int RandomRecycle::Next(int maxValue) {
    ++count_;
    int32_t raw = 0;
    // The shift leaves 0 to 2147483647; the top value is drawn again without adding to the count.
    do {
        raw = static_cast<int32_t>(generator_() >> 1);
    } while (raw == std::numeric_limits<int32_t>::max());
    return raw % maxValue;
}

void RandomRecycle::write(BinaryWriter& writer) const {
    writer.Write(seed_);
    writer.Write(count_);
}

void RandomRecycle::read(BinaryReader& reader) {
    const int32_t seed = reader.ReadInt32();
    const int32_t count = reader.ReadInt32();
    // The argument of Next does not affect how many raw numbers it draws, so replaying with 1
    // restores the state.
    Restart(seed);
    while (count_ < count) Next(1);
}

}  // namespace gorvex
