// A dotted version of two to four numbers. Vectors compare as the app does: a missing number is lower than 0.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace gorvex::backend {

using AppVersion = std::vector<int>;

std::optional<AppVersion> ParseAppVersion(std::string_view text);

}  // namespace gorvex::backend
