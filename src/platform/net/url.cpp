/*
 * Splits a web address with libcurl's URL parser and tells whether its host is this machine;
 * isLoopback compares names in the lower case that Parse gives them.
 */
#include "platform/net/url.h"

#include <arpa/inet.h>

#include <memory>

#include <curl/curl.h>

#include "platform/core/text.h"

namespace gorvex {
namespace {

std::string Piece(CURLU* url, CURLUPart which) {
    char* piece = nullptr;
    // A part that the address lacks, such as the query, comes back empty.
    if (curl_url_get(url, which, &piece, 0) != CURLUE_OK) return "";
    const std::unique_ptr<char, decltype(&curl_free)> owner(piece, curl_free);
    return piece;
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    // The parser that will make the connection, so that both mean the same host.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return Url{.scheme = Piece(url.get(), CURLUPART_SCHEME),
               .host = Text::ToLower(Piece(url.get(), CURLUPART_HOST)),
               .path = Piece(url.get(), CURLUPART_PATH),
               .query = Piece(url.get(), CURLUPART_QUERY)};
}

bool Url::isLoopback() const {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 &&
           ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
}

}  // namespace gorvex
