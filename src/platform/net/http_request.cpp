/*
 * Runs one HTTP transfer through libcurl without blocking: each Advance lets the multi handle do
 * what it can and then looks for an outcome. Receive collects the body during that call, on the
 * same thread. Finish drops the connection, and a request without a connection is done, whether it
 * succeeded, failed or was refused at the start.
 */
#include "platform/net/http_request.h"

#include <algorithm>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/net/url.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr long maxRedirects = 5;
constexpr long receiveBufferSize = 256 << 10;
constexpr int firstErrorStatus = 400;

}  // namespace

// The request as libcurl holds it.
class HttpRequest::Connection {
public:
    // libcurl keeps the request's address for Receive, so the request must stay in place while the
    // connection lives.
    Connection(HttpRequest& request, const Url& url) {
        Set(CURLOPT_URL, request.options_.url.c_str());
        Set(CURLOPT_WRITEFUNCTION, &HttpRequest::Receive);
        Set(CURLOPT_WRITEDATA, &request);
        Set(CURLOPT_BUFFERSIZE, receiveBufferSize);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise dropping the request would wait for a name look-up that is still running.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, maxRedirects);
        // Narrower than the protocols allowed at the start: even a request begun over plain HTTP
        // may be redirected only to HTTPS.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // An empty string turns off proxies, including those named in the environment, which could
        // not reach this machine's own server.
        if (url.isLoopback()) Set(CURLOPT_PROXY, "");
        SetTrust();
        if (request.options_.post) SetBody(*request.options_.post);
        curl_multi_add_handle(multi_, easy_);
    }

    ~Connection() {
        // The easy handle must leave the multi handle before either is cleaned up. libcurl does
        // not copy the header list, so that goes last.
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The outcome, once there is one.
    std::optional<CURLcode> Poll() {
        // The message can be taken from the queue only once, so its result is remembered for later
        // calls.
        if (outcome_) return outcome_;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running > 0) return std::nullopt;
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi_, &queued);
        outcome_ = message ? message->data.result : CURLE_FAILED_INIT;
        return outcome_;
    }

    template <class Value>
    Value Get(CURLINFO what) const {
        // libcurl writes through an untyped pointer, so Value must be exactly the type that the
        // item calls for, such as long for the response code.
        Value value{};
        curl_easy_getinfo(easy_, what, &value);
        return value;
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        // The argument is variadic and not converted: numeric options need a long, hence 1L and
        // not 1.
        curl_easy_setopt(easy_, option, value);
    }

    void SetTrust() {
        const std::filesystem::path& caFile = Device::current().options().caFile;
        if (!caFile.empty()) {
            Set(CURLOPT_CAINFO, caFile.c_str());
            // Clears the default folder as well, so that certificates come from the given file
            // alone.
            Set(CURLOPT_CAPATH, nullptr);
        } else if (Get<const char*>(CURLINFO_CAPATH)) {
            // The system's folder is read a certificate at a time; parsing its whole bundle would cost frames.
            Set(CURLOPT_CAINFO, nullptr);
        }
    }

    void SetBody(const HttpBody& body) {
        headers_ = curl_slist_append(headers_, ("Content-Type: " + body.contentType).c_str());
        // An empty value removes the header, with which libcurl may otherwise hold back a larger
        // body until the server agrees.
        headers_ = curl_slist_append(headers_, "Expect:");
        Set(CURLOPT_HTTPHEADER, headers_);
        // The length is given because the body may contain zero bytes. libcurl does not copy the
        // body either; it stays in the request's options.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.content.size()));
        // Given no pointer, libcurl would read the body from the standard input.
        Set(CURLOPT_POSTFIELDS, body.content.empty() ? "" : AsText(body.content).data());
    }

    CURLM* multi_ = curl_multi_init();
    CURL* easy_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    std::optional<CURLcode> outcome_;
};

HttpBody HttpBody::Form(const Text::FormFields& fields) {
    const std::string form = Text::FormEncode(fields);
    return {.contentType = "application/x-www-form-urlencoded", .content = {form.begin(), form.end()}};
}

HttpRequest::HttpRequest(HttpOptions options)
    : options_(std::move(options)), deadline_(Time::now() + options_.timeLimit) {
    // Runs once, for the first request; later ones reuse the result.
    static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::optional<Url> url = Url::Parse(options_.url);
    if (setUp != CURLE_OK) {
        error_ = curl_easy_strerror(setUp);
    } else if (!url || !url->isAllowed()) {
        error_ = "not an HTTPS address";
    } else {
        connection_ = std::make_unique<Connection>(*this, *url);
        // Starts the transfer now instead of at the first Advance. An outcome reached already is
        // kept for that call.
        connection_->Poll();
    }
}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::Advance() {
    if (!connection_) return true;
    const std::optional<CURLcode> outcome = connection_->Poll();
    // Read before Finish, which destroys the connection.
    responseCode_ = static_cast<int>(connection_->Get<long>(CURLINFO_RESPONSE_CODE));

    if (!outcome) {
        const auto length = connection_->Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        // An unknown length is reported as -1 and leaves the progress alone. With 256 of 1024
        // bytes it is 0.25.
        if (length > 0) progress_ = std::min(1.f, static_cast<float>(body_.size()) / static_cast<float>(length));
        // Looked at only while there is no outcome, so a response that completes in a late frame
        // still counts.
        isTimedOut_ = Time::now() > deadline_;
        if (isTimedOut_) Finish("timed out");
    } else if (*outcome != CURLE_OK) {
        // A refusal by Receive reaches libcurl as a general write error; the flag tells the real
        // reason.
        Finish(isTooLarge_ ? "the response is too large" : curl_easy_strerror(*outcome));
    } else {
        Finish(responseCode_ >= firstErrorStatus ? fmt::format("HTTP status {}", responseCode_) : "");
    }
    return !connection_;
}

// An empty error means success. On failure the partial body is dropped, so no caller sees half a
// response.
void HttpRequest::Finish(std::string error) {
    connection_.reset();
    error_ = std::move(error);
    if (hasError()) {
        body_.clear();
    } else {
        progress_ = 1;
    }
}

// libcurl passes an element size of 1, so count is in bytes. Returning anything but count aborts
// the transfer. With a limit of 100 and 90 bytes held, 10 more are taken, while 11 are refused
// whole.
size_t HttpRequest::Receive(const char* data, size_t, size_t count, void* self) {
    HttpRequest& request = *static_cast<HttpRequest*>(self);
    request.isTooLarge_ = request.body_.size() + count > request.options_.maxSize;
    if (request.isTooLarge_) return CURL_WRITEFUNC_ERROR;
    const ByteSpan received = AsBytes({data, count});
    request.body_.insert(request.body_.end(), received.begin(), received.end());
    return count;
}

}  // namespace gorvex
