// Helpers for UTF-8 text. None depends on the host's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gorvex::Text {

// Empty pieces are kept, so the empty text gives one piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// These three know ASCII only.
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// A decimal number with an optional sign, white space around it, and nothing else. Overflow is a failure.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);
// These raise std::invalid_argument instead.
int ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
bool ParseBool(std::string_view text);

bool IsValidUtf8(std::string_view text);
// Each byte that is not part of a valid sequence becomes U+FFFD.
std::string ToValidUtf8(std::string_view text);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
size_t Utf16Length(std::string_view text);
// Drops control characters and line separators: what is left is one line.
std::string StripControl(std::string_view text);

// Everything but letters, digits and "-._~" becomes %XX.
std::string PercentEncode(std::string_view text);
using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string FormEncode(const FormFields& fields);

}  // namespace gorvex::Text
