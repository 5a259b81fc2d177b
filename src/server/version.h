// An app version: two to four dotted numbers. A missing number is lower than 0, so 3.0 comes before 3.0.0.
#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace gorvex {

struct Version {
    std::vector<int> numbers;

    static std::optional<Version> TryParse(std::string_view text);
    // Raises std::invalid_argument instead.
    static Version Parse(std::string_view text);

    auto operator<=>(const Version&) const = default;
};

}  // namespace gorvex
