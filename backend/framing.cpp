/*
 * Judges a request by its head alone, before the body is read, and decodes its path. The functions
 * work on text and keep no state between calls, so they may run in any order. One check looks for
 * framing that two readers could take differently, the other for a body that is refused before it
 * arrives.
 */
#include "backend/framing.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace gorvex::backend {
namespace {

bool IsNamed(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && strncasecmp(name.data(), wanted.data(), name.size()) == 0;
}

}  // namespace

bool IsFramedAmbiguously(const std::vector<HeaderLine>& head) {
    std::vector<std::string_view> lengths;
    std::vector<std::string_view> codings;
    bool isOdd = false;
    const auto isBroken = [](std::string_view part) { return part.find('\r') != part.npos; };
    for (const HeaderLine& line : head) {
        const std::string_view name = line.name;
        if (name.empty() || name.back() == ' ' || name.back() == '\t' || isBroken(name) || isBroken(line.value)) {
            isOdd = true;
        }
        if (IsNamed(name, "Content-Length")) lengths.emplace_back(line.value);
        if (IsNamed(name, "Transfer-Encoding")) codings.emplace_back(line.value);
    }
    // Compared as text: "5" twice passes, "5" beside "05" does not. Without lengths the lambda
    // never runs, so lengths[0] is not reached.
    const bool isLengthOne =
        std::ranges::all_of(lengths, [&](std::string_view length) { return length == lengths[0]; });
    const bool isChunked = codings.size() == 1 && IsNamed(codings[0], "chunked");
    return isOdd || !isLengthOne || (!codings.empty() && (!isChunked || !lengths.empty()));
}

std::optional<Status> RefusalOf(std::string_view method, std::string_view contentLength,
                                std::string_view contentEncoding) {
    if (method != "POST") return std::nullopt;
    // Stays zero when no length is declared, and such a request is not refused for its size here.
    uint64_t declared = 0;
    std::from_chars(contentLength.data(), contentLength.data() + contentLength.size(), declared);
    if (declared > MAX_BODY_SIZE) return Status::TooLarge;
    // Bodies are taken as they come: a compressed one would be read by nothing.
    if (!contentEncoding.empty() && contentEncoding != "identity") return Status::UnsupportedMedia;
    return std::nullopt;
}

// One pass, so "%2541" gives "%41" and not "A". A percent sign without two hex digits behind it,
// as in "%4" or "%4G", is copied as it stands.
std::string DecodePath(std::string_view path) {
    std::string decoded;
    decoded.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = path.data() + i + 1;
        if (path[i] == '%' && i + 2 < path.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

}  // namespace gorvex::backend
