// The small text forms that the back end's protocols share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gorvex::backend {

// Not empty, of bounded length, and made of letters, digits, "_" and "-" only: safe as a file name and as a field.
bool IsToken(std::string_view text);

bool HasControlCharacter(std::string_view text);

// The decoded value of a field of a URL-encoded form.
std::optional<std::string> FormField(std::string_view form, std::string_view name);

}  // namespace gorvex::backend
