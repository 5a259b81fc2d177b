// Standard base64, with padding and without line breaks.
#pragma once

#include <optional>
#include <string>

#include "platform/core/bytes.h"

namespace gorvex::Base64 {

std::string Encode(ByteSpan bytes);

// White space in the text is ignored.
std::optional<Bytes> TryDecode(std::string_view text);
// Raises std::invalid_argument for text that is not base64.
Bytes Decode(std::string_view text);

}  // namespace gorvex::Base64
