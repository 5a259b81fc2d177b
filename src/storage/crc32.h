// The checksum of save files: the CRC-32 of zlib.
#pragma once

#include "platform/core/bytes.h"

namespace gorvex::CRC32 {

int64_t Compute(ByteSpan bytes);

}  // namespace gorvex::CRC32
