/*
 * Loads the help table into two parallel vectors and finds a text by the position of its key.
 */
#include "options/help_texts.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/tables.h"

namespace gorvex {

HelpTexts HelpTexts::Load() {
    // The ordered type keeps the table's own order; plain json would sort the keys.
    const nlohmann::ordered_json table = LoadTable("help_texts");
    HelpTexts help;
    for (const auto& [key, text] : table.items()) {
        help.keys.push_back(key);
        help.texts.push_back(text.get<std::string>());
    }
    return help;
}

const std::string& HelpTexts::GetText(std::string_view key) const {
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end()) throw std::out_of_range("key not found! key=" + std::string(key));
    // Load appends to both vectors together, so a position in keys fits texts.
    return texts[found - keys.begin()];
}

}  // namespace gorvex
