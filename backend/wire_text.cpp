/*
 * Finds and decodes single fields of a URL-encoded form, and tests whether text is a plain name or
 * holds control characters.
 */
#include "backend/wire_text.h"

#include <algorithm>
#include <charconv>

#include "backend/http.h"

namespace gorvex::backend {
namespace {

constexpr size_t MAX_TOKEN_LENGTH = 64;

char DecodeEscape(std::string_view digits) {
    unsigned char byte = 0;
    const char* end = digits.data() + digits.size();
    // Parsing stops at the first character that is not a hex digit, so 4G leaves it short of the
    // end; an escape cut off by the end of the value fails on its size.
    if (digits.size() != 2 || std::from_chars(digits.data(), end, byte, 16).ptr != end) {
        throw MalformedRequest("bad escape in the form");
    }
    return static_cast<char>(byte);
}

std::string DecodeFormValue(std::string_view encoded) {
    std::string value;
    value.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            value += DecodeEscape(encoded.substr(i + 1, 2));
            i += 2;
        } else {
            value += encoded[i] == '+' ? ' ' : encoded[i];
        }
    }
    return value;
}

}  // namespace

bool IsToken(std::string_view text) {
    constexpr std::string_view allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    return !text.empty() && text.size() <= MAX_TOKEN_LENGTH && text.find_first_not_of(allowed) == text.npos;
}

bool HasControlCharacter(std::string_view text) {
    // Compared as unsigned, since the bytes of UTF-8 letters beyond ASCII would be negative in a
    // signed char and count as control characters.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' '; });
}

std::optional<std::string> FormField(std::string_view form, std::string_view name) {
    const std::string prefix = std::string(name) + "=";
    while (!form.empty()) {
        const std::string_view field = form.substr(0, form.find('&'));
        // Fields are split before decoding, so %26 stays inside its value as an ampersand. The
        // first match wins: b in a=1&b=x+y gives "x y", and a bare b= gives an empty string, not
        // nullopt.
        if (field.starts_with(prefix)) return DecodeFormValue(field.substr(prefix.size()));
        // The last field has no ampersand after it, hence the min.
        form.remove_prefix(std::min(form.size(), field.size() + 1));
    }
    return std::nullopt;
}

}  // namespace gorvex::backend
