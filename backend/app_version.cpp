/*
 * Turns dotted text into its numbers, so that "1.2.3" gives 1, 2, 3, or into nothing.
 */
#include "backend/app_version.h"

#include "platform/core/text.h"

namespace gorvex::backend {

std::optional<AppVersion> ParseAppVersion(std::string_view text) {
    // Checked first, so that signs and spaces never reach the number parser.
    if (text.find_first_not_of("0123456789.") != text.npos) return std::nullopt;
    AppVersion version;
    for (const auto& part : Text::Split(text, '.')) {
        const std::optional<int> number = Text::TryParseInt(part);
        if (!number) return std::nullopt;
        version.push_back(*number);
    }
    if (version.size() < 2 || version.size() > 4) return std::nullopt;
    return version;
}

}  // namespace gorvex::backend
