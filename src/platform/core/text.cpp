/*
 * Splits, trims, parses, decodes and encodes text byte by byte, without the locale. The number
 * parsers share TryParseNumber, and the raising ones wrap the optional ones through Require. UTF-8
 * work rests on TakeCodePoint, which takes characters off the front of a view until it is empty;
 * checking, repairing, measuring and stripping all loop over it, and FromCodePoints is the way
 * back.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace gorvex::Text {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and fails, where it would otherwise read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping early is a failure too: "12px" stops after the 2 and gives none.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <class Value>
Value Require(std::optional<Value> value, const char* failure) {
    if (!value) throw std::invalid_argument(failure);
    return *value;
}

// Moves a letter by its distance from the start of its range: 'G' is 6 after 'A' and becomes 'a' +
// 6, 'g'. The bytes of longer UTF-8 sequences lie outside both ranges and pass unchanged.
std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string shifted(text);
    for (char& letter : shifted) {
        if (letter >= fromA && letter <= fromA + ('z' - 'a')) letter = static_cast<char>(letter - fromA + toA);
    }
    return shifted;
}

// Takes the first character off the text; for an invalid sequence it takes one byte and gives none.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    // The text must not be empty.
    const auto lead = static_cast<uint8_t>(text[0]);
    // The lead goes before any check, so each failure below has taken just this byte and the
    // callers' loops still advance.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < following) return std::nullopt;
    // The mask keeps the payload of the lead: 5, 4 or 3 bits for 1, 2 or 3 following bytes. For E2
    // 82 AC, 0xE2 gives 2, then 0x82, then 0x20AC.
    char32_t point = lead & (0x3FU >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        point = point << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
    // Refuses what the bit pattern alone lets through: overlong forms such as C0 80, which would
    // decode to 0, surrogates, and F4 90 80 80, which gives 0x110000.
    if (point < smallest[following] || point > 0x10FFFF || isSurrogate) return std::nullopt;
    text.remove_prefix(following);
    return point;
}

bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

bool IsUnreserved(char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           std::string_view("-._~").find(letter) != std::string_view::npos;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        // "a,,b" gives "a", "" and "b"; a separator at the end leaves an empty last piece.
        text.remove_prefix(end + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty pattern would be found at 0 forever, so it replaces nothing. The search goes on
    // behind each match and does not look at the replacement again: "aa" to "a" turns "aaa" into
    // "aa".
    for (size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

// The result is a view into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParseNumber<int>(text);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    return TryParseNumber<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    const auto value = TryParseNumber<float>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

int ParseInt(std::string_view text) {
    return Require(TryParseInt(text), "the text is not a 32-bit integer");
}

int64_t ParseInt64(std::string_view text) {
    return Require(TryParseInt64(text), "the text is not a 64-bit integer");
}

float ParseFloat(std::string_view text) {
    return Require(TryParseFloat(text), "the text is not a number");
}

bool ParseBool(std::string_view text) {
    return Require(TryParseBool(text), "the text is neither true nor false");
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!TakeCodePoint(text)) return false;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : FromCodePoints(ToCodePoints(text));
}

// A sequence cut short gives one replacement for each of its bytes: E2 82 at the end becomes two.
std::u32string ToCodePoints(std::string_view text) {
    std::u32string points;
    while (!text.empty()) points += TakeCodePoint(text).value_or(replacementCharacter);
    return points;
}

// Expects valid code points, as ToCodePoints gives them; it checks none.
std::string FromCodePoints(std::u32string_view codePoints) {
    constexpr char32_t leadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t point : codePoints) {
        int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
        // The lead takes the top bits and each following byte the next six: 0x20AC gives E2, then
        // 82 and AC.
        text += static_cast<char>(leadMarks[following] | point >> (6 * following));
        while (following-- > 0) text += static_cast<char>(0x80 | (point >> (6 * following) & 0x3F));
    }
    return text;
}

// A code point above 0xFFFF needs a surrogate pair, hence two units; an invalid byte counts as
// one.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    while (!text.empty()) length += TakeCodePoint(text).value_or(replacementCharacter) > 0xFFFF ? 2 : 1;
    return length;
}

std::string StripControl(std::string_view text) {
    std::u32string points = ToCodePoints(text);
    std::erase_if(points, IsControl);
    return FromCodePoints(points);
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        if (IsUnreserved(letter)) {
            encoded += letter;
        } else {
            // The cast keeps bytes from 0x80 up from being formatted as negative numbers: C3
            // becomes %C3.
            encoded += fmt::format("%{:02X}", static_cast<uint8_t>(letter));
        }
    }
    return encoded;
}

std::string FormEncode(const FormFields& fields) {
    std::vector<std::string> pairs;
    // Both sides are encoded before joining, so a "&" or "=" inside a value cannot be taken for a
    // delimiter. A space becomes %20, not a plus.
    for (const auto& [name, value] : fields) pairs.push_back(PercentEncode(name) + "=" + PercentEncode(value));
    return Join(pairs, "&");
}

}  // namespace gorvex::Text
