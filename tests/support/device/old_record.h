// Leaves a record in the preference store as an older release would have.
#pragma once

#include <string>

#include "platform/core/base64.h"
#include "platform/core/preferences.h"
#include "storage/crc32.h"
#include "storage/serialize_util.h"

namespace gorvex::test {

inline void StoreOldRecord(const std::string& label, const std::string& version, const WriteCallback& onWrite) {
    const Bytes body = SerializeUtil::ToByteArray(onWrite);
    Preferences::SetString(label + ".body", Base64::Encode(body));
    Preferences::SetString(label + ".crc", std::to_string(CRC32::Compute(body)));
    Preferences::SetString(label + ".version", version);
}

}  // namespace gorvex::test
