// What the help window says about each rule and setting, by the name of its field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gorvex {

struct HelpTexts {
    static HelpTexts Load();

    // Raises for a key without text.
    const std::string& GetText(std::string_view key) const;

    std::vector<std::string> keys;
    std::vector<std::string> texts;
};

}  // namespace gorvex
