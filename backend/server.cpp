#include "backend/server.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

#include <fmt/format.h>
#include <httplib.h>

#include "backend/listener.h"

namespace gorvex::backend {
namespace {

constexpr size_t WORKER_COUNT = 4;
// The library matches paths with a regular expression, which takes stack for every character.
constexpr size_t MAX_PATH_LENGTH = 200;

// A request that has all arrived, and the answer that the parser writes for it.
class GatheredStream : public httplib::Stream {
public:
    explicit GatheredStream(const Exchange& exchange) : exchange_(exchange) {}

    bool is_readable() const override { return read_ < exchange_.request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* data, size_t size) override {
        const size_t count = std::min(size, exchange_.request.size() - read_);
        std::copy_n(exchange_.request.data() + read_, count, data);
        read_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        written_.append(data, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& address, int& port) const override {
        address = exchange_.peerAddress;
        port = exchange_.peerPort;
    }

    void get_local_ip_and_port(std::string& address, int& port) const override {
        address = exchange_.localAddress;
        port = exchange_.localPort;
    }

    // No socket lies beneath it.
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string Take() { return std::move(written_); }

private:
    const Exchange& exchange_;
    size_t read_ = 0;
    std::string written_;
};

bool IsLoopback(const std::string& address) {
    in_addr parsed{};
    return address == "::1" ||
           (inet_pton(AF_INET, address.c_str(), &parsed) == 1 && ntohl(parsed.s_addr) >> 24 == IN_LOOPBACKNET);
}

bool IsWildcard(const std::string& address) {
    in6_addr parsed{};
    return address.empty() || address == "0.0.0.0" ||
           (inet_pton(AF_INET6, address.c_str(), &parsed) == 1 && IN6_IS_ADDR_UNSPECIFIED(&parsed));
}

std::string HostOf(const std::string& address, int port) {
    return address.find(':') == std::string::npos ? fmt::format("{}:{}", address, port)
                                                  : fmt::format("[{}]:{}", address, port);
}

void Send(Response answer, httplib::Response& response) {
    response.status = static_cast<int>(answer.status);
    response.set_header("Content-Type", answer.contentType);
    response.set_header("X-Content-Type-Options", "nosniff");
    response.body = std::move(answer.body);
}

// Counts what really arrives: a chunked or compressed body does not tell its size beforehand.
Status ReadBody(const httplib::Request& request, const httplib::ContentReader& reader, std::string& body) {
    if (request.is_multipart_form_data()) return Status::BadRequest;
    bool isTooLarge = request.get_header_value<uint64_t>("Content-Length") > MAX_BODY_SIZE;
    const bool isComplete = reader([&](const char* data, size_t size) {
        isTooLarge = isTooLarge || body.size() + size > MAX_BODY_SIZE;
        if (!isTooLarge) body.append(data, size);
        return !isTooLarge;
    });
    if (isTooLarge) return Status::TooLarge;
    return isComplete ? Status::Ok : Status::BadRequest;
}

}  // namespace

// Only the parsing and routing of the library serve here; the listener owns the sockets.
class Responder : public httplib::Server {
public:
    std::string Answer(const Exchange& exchange) {
        GatheredStream stream(exchange);
        bool isClosed = false;
        process_request(stream, true, isClosed, [&exchange](httplib::Request& request) {
            request.local_addr = exchange.localAddress;
            request.local_port = exchange.localPort;
        });
        return stream.Take();
    }
};

Server::Server(const Options& options) : service_(options), http_(std::make_unique<Responder>()) {
    if (options.certificate.empty() && options.key.empty()) {
        if (!IsLoopback(options.address)) {
            throw std::runtime_error(fmt::format("Listening on {} needs a certificate and its key.", options.address));
        }
    } else {
        scheme_ = "https";
        tls_ = std::make_unique<TlsContext>(options.certificate, options.key);
    }

    http_->set_payload_max_length(MAX_BODY_SIZE);
    Route();
    listener_ = std::make_unique<Listener>(options.address, options.port, tls_.get(), WORKER_COUNT,
                                           [this](const Exchange& exchange) { return http_->Answer(exchange); });
    port_ = listener_->port();
    isWildcard_ = IsWildcard(options.address);
    isConfigured_ = !options.url.empty();
    url_ = isConfigured_ ? options.url.substr(0, options.url.find_last_not_of('/') + 1)
                         : fmt::format("{}://{}", scheme_, HostOf(options.address, port_));
    listener_->Start();
}

Server::~Server() = default;

// Never from the request: a client could name any host there and have it handed on to others.
std::string Server::OriginOf(const std::string& localAddress, int localPort) const {
    if (isConfigured_ || !isWildcard_) return url_;
    return fmt::format("{}://{}", scheme_, HostOf(localAddress, localPort));
}

void Server::Route() {
    const auto answer = [this](const httplib::Request& request, std::string body) {
        return service_.Handle({.method = request.method,
                                .path = request.path,
                                .body = std::move(body),
                                .origin = OriginOf(request.local_addr, request.local_port)});
    };

    http_->set_pre_routing_handler([answer](const httplib::Request& request, httplib::Response& response) {
        // Everything is served whole; the library would otherwise repeat a file once for every range asked for.
        const_cast<httplib::Request&>(request).ranges.clear();
        if (request.method == "POST" && request.path.size() <= MAX_PATH_LENGTH) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        Send(answer(request, {}), response);
        return httplib::Server::HandlerResponse::Handled;
    });

    http_->Post(".*", [answer](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
        std::string body;
        const Status status = ReadBody(request, reader, body);
        Send(status == Status::Ok ? answer(request, std::move(body)) : Response{.status = status}, response);
    });
}

}  // namespace gorvex::backend
