// What the nend adapters share: the check of the server's values, and the log line of a video's event.
#pragma once

#include <optional>
#include <string>

#include "platform/services/ad_sdks/nend_sdk.h"

namespace Orvane::Ad {

// A colon would shift the fields of the SDK's parameter text.
bool IsSoundNendKey(const std::string& apiKey);
// None, with a warning, for such a key or for a spot id that is no number: the adapter's load has then failed.
std::optional<gorvex::NendSdk::Spot> ParseNendSpot(const std::string& apiKey, const std::string& spotId);

std::string ToLogText(const gorvex::NendSdk::Video::Notice& notice);

}  // namespace Orvane::Ad
