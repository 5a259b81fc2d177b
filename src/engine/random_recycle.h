// The seeded generator of a round. Saved rounds are dealt again from their seed, so its sequence must never change.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <string>
#include <utility>

namespace gorvex {

class BinaryReader;
class BinaryWriter;

class RandomRecycle {
public:
    explicit RandomRecycle(int32_t seed = 0);

    // The same as a new generator of that seed, without copying the state.
    void Restart(int32_t seed);

    int32_t seed() const { return seed_; }
    int32_t count() const { return count_; }

    // From 0 to maxValue - 1.
    int Next(int maxValue);

    // Swaps each place with any place of the whole range. That is not uniform, but it is how logged rounds were dealt.
    template <class T>
    void Shuffle(std::span<T> items) {
        for (T& item : items) std::swap(item, items[Next(static_cast<int>(items.size()))]);
    }

    void write(BinaryWriter& writer) const;
    void read(BinaryReader& reader);
    std::map<std::string, int32_t> ToJson() const { return {{"seed", seed_}, {"count", count_}}; }

private:
    int32_t seed_;
    int32_t count_ = 0;
    std::mt19937 generator_;
};

}  // namespace gorvex
