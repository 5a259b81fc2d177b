// One HTTP request. HTTPS is verified, redirects may only lead to HTTPS, and plain HTTP is for loopback alone.
//
//     HttpRequest request({.url = url});
//     co_await Until([&] { return request.isDone(); });
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/bytes.h"
#include "platform/core/text.h"
#include "platform/net/transfer.h"

namespace gorvex {

struct HttpBody {
    std::string contentType;
    Bytes content;

    static HttpBody Form(const Text::FormFields& fields);
};

struct HttpOptions {
    std::string url;
    std::optional<HttpBody> post;  // none: a GET
    double timeLimit = 30;         // seconds on the game clock
    size_t maxSize = 4 << 20;      // of the response's body
};

class HttpRequest final : public Transfer {
public:
    // Starts at once. A request that cannot start is done with an error.
    explicit HttpRequest(HttpOptions options);
    ~HttpRequest() override;

    // Set when the request failed, was cut short, or got a status of 400 or more.
    bool hasError() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool isTimedOut() const { return isTimedOut_; }
    // 0 when no status came.
    int responseCode() const { return responseCode_; }

    // Empty after an error.
    const Bytes& bytes() const { return body_; }
    std::string text() const { return Text::ToValidUtf8(AsText(body_)); }
    // From 0 to 1, as far as the server has announced a length.
    float progress() const { return progress_; }

private:
    class Connection;

    bool Advance() override;
    void Finish(std::string error);
    static size_t Receive(const char* data, size_t, size_t count, void* self);

    HttpOptions options_;
    double deadline_;
    Bytes body_;
    std::string error_;
    int responseCode_ = 0;
    float progress_ = 0;
    bool isTimedOut_ = false;
    bool isTooLarge_ = false;
    std::unique_ptr<Connection> connection_;
};

}  // namespace gorvex
