/*
 * Builds keys as the first 16 bytes of a SHA-256, written as 32 hex digits.
 */
#include "core/key.h"

#include <fmt/format.h>
#include <openssl/sha.h>

namespace gorvex::baker {

Key::Key(std::string_view text) {
    constexpr int keptBytes = 16;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    hex_ = fmt::format("{:02x}", fmt::join(digest, digest + keptBytes, ""));
}

Key Key::With(std::string_view text) const {
    // Hashes the old key along with the text, so the order of calls matters.
    return Key(hex_ + ":" + std::string(text));
}

Key Key::With(double number) const {
    return With(fmt::to_string(number));
}

}  // namespace gorvex::baker
