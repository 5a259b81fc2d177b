#include "backend/server.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <mutex>
#include <set>

#include <fmt/format.h>
#include <httplib.h>

namespace gorvex::backend {
namespace {

constexpr size_t WORKER_COUNT = 4;
constexpr time_t TLS_IDLE_SECONDS = 1;
// The library matches paths with a regular expression, which takes stack for every character.
constexpr size_t MAX_PATH_LENGTH = 200;

// The library's own plain server waits out every silent connection before it stops. This one can hang up on them.
class PlainServer : public httplib::Server {
public:
    void DropConnections() {
        const std::scoped_lock lock(mutex_);
        isStopping_ = true;
        for (const socket_t connection : connections_) shutdown(connection, SHUT_RDWR);
    }

private:
    bool process_and_close_socket(socket_t connection) override {
        const auto answer = [this](httplib::Stream& stream) {
            bool isClosed = false;
            return process_request(stream, true, isClosed, nullptr);
        };
        const bool isAnswered =
            Enter(connection) &&
            httplib::detail::process_client_socket(connection, read_timeout_sec_, 0, write_timeout_sec_, 0, answer);
        Leave(connection);
        return isAnswered;
    }

    bool Enter(socket_t connection) {
        const std::scoped_lock lock(mutex_);
        connections_.insert(connection);
        return !isStopping_;
    }

    void Leave(socket_t connection) {
        const std::scoped_lock lock(mutex_);
        connections_.erase(connection);
        shutdown(connection, SHUT_RDWR);
        close(connection);
    }

    std::mutex mutex_;
    std::set<socket_t> connections_;
    bool isStopping_ = false;
};

bool IsLoopback(const std::string& address) {
    in_addr parsed{};
    return address == "::1" ||
           (inet_pton(AF_INET, address.c_str(), &parsed) == 1 && ntohl(parsed.s_addr) >> 24 == IN_LOOPBACKNET);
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

Server::Server(const Options& options) : service_(options) {
    if (options.certificate.empty() && options.key.empty()) {
        if (!IsLoopback(options.address)) {
            throw std::runtime_error(fmt::format("Listening on {} needs a certificate and its key.", options.address));
        }
        auto plain = std::make_unique<PlainServer>();
        dropConnections_ = [server = plain.get()] { server->DropConnections(); };
        http_ = std::move(plain);
    } else {
        scheme_ = "https";
        http_ = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
        if (!http_->is_valid()) throw std::runtime_error("The certificate or its key cannot be read.");
    }

    http_->new_task_queue = [] { return new httplib::ThreadPool(WORKER_COUNT); };
    // One request a connection, so that an idle client holds no worker.
    http_->set_keep_alive_max_count(1);
    http_->set_keep_alive_timeout(TLS_IDLE_SECONDS);
    http_->set_payload_max_length(MAX_BODY_SIZE);
    http_->set_tcp_nodelay(true);
    Route();
    Bind(options);

    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that came before this point would go unheard.
    while (!http_->is_running()) std::this_thread::yield();
}

Server::~Server() {
    http_->stop();
    if (dropConnections_) dropConnections_();
    listener_.join();
}

void Server::Route() {
    const auto answer = [this](const httplib::Request& request, std::string body) {
        const std::string host = request.get_header_value("Host");
        return service_.Handle({.method = request.method,
                                .path = request.path,
                                .body = std::move(body),
                                .origin = host.empty() ? url_ : fmt::format("{}://{}", scheme_, host)});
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

void Server::Bind(const Options& options) {
    // In place of the library's default, which lets two servers share one port.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    http_->set_socket_options([listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listening = socket;
    });

    if (options.port == 0) {
        port_ = http_->bind_to_any_port(options.address);
    } else if (http_->bind_to_port(options.address, options.port)) {
        port_ = options.port;
    }
    if (port_ <= 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}.", options.address, options.port));
    // With the library's backlog of five, the sixth download of a burst would wait a second.
    ::listen(*listening, SOMAXCONN);

    const bool isIpv6 = options.address.find(':') != std::string::npos;
    url_ = fmt::format("{}://{}:{}", scheme_, isIpv6 ? "[" + options.address + "]" : options.address, port_);
}

}  // namespace gorvex::backend
