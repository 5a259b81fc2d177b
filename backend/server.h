// The local back end on a socket. It answers from its construction to its destruction, on threads of its own.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "backend/options.h"
#include "backend/service.h"

namespace gorvex::backend {

// What the front holds to; tests give smaller ones to reach them.
struct FrontLimits {
    // Bodies being gathered share this budget; what a body holds beyond its first 64 KiB never takes the part kept
    // for small ones.
    size_t gathered = size_t{256} << 20;
    size_t keptForSmall = size_t{32} << 20;
    // A store that has waited this long for the database is refused with 503, changing nothing.
    std::chrono::milliseconds storeWait{10'000};
};

// What the front holds now, for tests and figures.
struct FrontCounts {
    size_t connections = 0;
    size_t waiting = 0;  // of the connections, those that the server waits on
    size_t openFiles = 0;
    size_t evicting = 0;   // connections given up or turned away, not yet closed
    size_t evictions = 0;  // since the start
    size_t storesWaiting = 0;
    size_t bodyBytes = 0;  // of the budget, lent to bodies being gathered or waiting to be stored
};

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
    // A body up to this size may take the part of the budget kept for small ones.
    static constexpr size_t SMALL_BODY_SIZE = size_t{64} << 10;
    static constexpr size_t MAX_GATHERED = FrontLimits{}.gathered;
    // Stores from one peer that wait for the database at once; beyond them a store is refused with 429.
    static constexpr size_t MAX_STORES_WAITING_PER_PEER = 4;

    // Raises when the address, the certificate or the database cannot be used. Takes as many connections as the
    // descriptors that the process has allow: raising their limit is the program's business.
    explicit Server(const Options& options, const FrontLimits& limits = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The base of every address, without a closing slash: the configured one, or else where it listens.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    Service& service() { return service_; }
    // The most connections that it keeps open at once, less one for each file that answers hold open.
    size_t connectionLimit() const { return connectionLimit_; }
    FrontCounts counts() const;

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
