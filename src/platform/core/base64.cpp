/*
 * Converts between bytes and base64 by pushing bits into a 32-bit buffer and taking them out in
 * groups of 6 or 8. Old bits may run off the top, as only the lowest bitCount bits are still
 * needed.
 */
#include "platform/core/base64.h"

#include <stdexcept>

namespace gorvex::Base64 {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view whiteSpace = " \t\r\n";

}  // namespace

std::string Encode(ByteSpan bytes) {
    std::string text;
    uint32_t bits = 0;
    int bitCount = 0;
    for (const uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) text += alphabet[bits >> (bitCount - 6) & 63];
    }
    // The 2 or 4 bits left over are filled up with zeros: the byte 77 gives 19 (T), then 16 (Q),
    // and padding makes it "TQ==".
    if (bitCount > 0) text += alphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<Bytes> TryDecode(std::string_view text) {
    Bytes bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (const char letter : text) {
        if (whiteSpace.find(letter) != std::string_view::npos) continue;
        if (letter == '=') {
            ++padding;
            continue;
        }
        const size_t value = alphabet.find(letter);
        // Nothing but white space and more padding may follow a "=".
        if (value == std::string_view::npos || padding > 0) return std::nullopt;
        ++digits;
        bits = bits << 6 | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    // Refuses a lone last digit too, since "T===" has three paddings. Empty text passes and gives
    // no bytes.
    if (padding > 2 || (digits + padding) % 4 != 0) return std::nullopt;
    return bytes;
}

Bytes Decode(std::string_view text) {
    if (auto bytes = TryDecode(text)) return std::move(*bytes);
    throw std::invalid_argument("the text is not base64");
}

}  // namespace gorvex::Base64
