// The local back end on a socket. It answers from its construction to its destruction, on threads of its own.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "backend/options.h"
#include "backend/service.h"

namespace gorvex::backend {

class Server {
public:
    // A connection that sends or reads nothing for this long is closed, wherever it stands: in its TLS handshake,
    // its head, its body, its answer or between two requests.
    static constexpr std::chrono::seconds IDLE_TIME{10};
    // A body must also move at this rate in bytes a second once its grace is over, so that a client that sends a
    // byte now and then cannot hold its connection for hours.
    static constexpr size_t MIN_BODY_RATE = size_t{8} << 10;
    static constexpr std::chrono::seconds BODY_GRACE{5};
    // Further connections are closed as soon as they come; fewer when the process has fewer descriptors.
    static constexpr size_t MAX_CONNECTIONS = 2048;
    // An IPv6 peer is its /64, the least that one subscriber gets.
    static constexpr size_t MAX_CONNECTIONS_PER_PEER = 64;
    // Bodies take this much of the memory below without asking; what they take beyond it comes from the shared
    // budget, so that large bodies being gathered never keep a small request out.
    static constexpr size_t SMALL_BODY_SIZE = size_t{64} << 10;
    static constexpr size_t MAX_GATHERED = size_t{256} << 20;

    // Raises when the address, the certificate or the database cannot be used.
    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The base of every address, without a closing slash: the configured one, or else where it listens.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    Service& service() { return service_; }
    // The most connections that it keeps open at once.
    size_t connectionLimit() const { return connectionLimit_; }

private:
    class Front;

    std::string OriginOf(const std::string& localAddress, int localPort) const;

    Service service_;
    std::string scheme_ = "http";
    bool isWildcard_ = false;
    bool isConfigured_ = false;
    std::string url_;
    int port_ = 0;
    size_t connectionLimit_ = 0;
    // Last, so that it stops before what its threads use goes.
    std::unique_ptr<Front> front_;
};

}  // namespace gorvex::backend
