// A request and its answer, free of any socket.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace gorvex::backend {

// Room for the play log of years spent offline.
inline constexpr size_t MAX_BODY_SIZE = size_t{8} << 20;

enum class Status {
    Ok = 200,
    BadRequest = 400,
    NotFound = 404,
    MethodNotAllowed = 405,
    TooLarge = 413,
    UnsupportedMedia = 415,
    TooManyRequests = 429,
    ServerError = 500,
    Unavailable = 503,
};

struct Request {
    std::string method = "GET";
    std::string path;  // decoded, without the query
    std::string body;
    std::string origin;  // scheme, host and port under which the client knows this server
    // Who sent it, as limits count senders: an IPv4 address, or the /64 of an IPv6 one, the least that one
    // subscriber gets ("2001:db8:1:2::/64"). Empty where the service is called without a socket.
    std::string peer;
};

struct Response {
    Status status = Status::Ok;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // When set, the answer is this file instead of the body, sent from the disk as the client reads it.
    std::filesystem::path file;
    // When above zero, sent as Retry-After: the seconds after which the client may try again.
    int retryAfter = 0;
};

// Its text goes back to the client, so it never quotes the request.
class MalformedRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gorvex::backend
