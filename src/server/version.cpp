/*
 * Turns dotted text into a list of numbers, refusing a bad piece or a wrong count.
 */
#include "server/version.h"

#include <stdexcept>

#include "platform/core/text.h"

namespace gorvex {

std::optional<Version> Version::TryParse(std::string_view text) {
    Version version;
    for (const std::string& piece : Text::Split(text, '.')) {
        // A piece that is no number becomes -1 and so fails the same test as a negative one: "3.x"
        // and "3.-1" both give none.
        version.numbers.push_back(Text::TryParseInt(piece).value_or(-1));
        if (version.numbers.back() < 0) return std::nullopt;
    }
    if (version.numbers.size() < 2 || version.numbers.size() > 4) return std::nullopt;
    return version;
}

Version Version::Parse(std::string_view text) {
    if (auto version = TryParse(text)) return *version;
    throw std::invalid_argument("the text is not a version");
}

}  // namespace gorvex
