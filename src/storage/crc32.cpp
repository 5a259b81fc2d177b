/*
 * Starts zlib's CRC-32 from 0 and widens the unsigned result, which is therefore never negative.
 */
#include "storage/crc32.h"

#include <zlib.h>

namespace gorvex::CRC32 {

int64_t Compute(ByteSpan bytes) {
    return static_cast<int64_t>(crc32_z(0, bytes.data(), bytes.size()));
}

}  // namespace gorvex::CRC32
