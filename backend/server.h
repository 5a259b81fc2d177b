// The local back end on a socket. It answers from its construction to its destruction, on threads of its own.
#pragma once

#include <memory>
#include <string>

#include "backend/options.h"
#include "backend/service.h"

namespace gorvex::backend {

class Listener;
class Responder;
class TlsContext;

class Server {
public:
    // Raises when the address, the certificate or the database cannot be used.
    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The base of every address, without a closing slash: the configured one, or else where it listens.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    Service& service() { return service_; }

private:
    void Route();
    std::string OriginOf(const std::string& localAddress, int localPort) const;

    Service service_;
    std::unique_ptr<Responder> http_;
    std::unique_ptr<TlsContext> tls_;
    std::string scheme_ = "http";
    bool isWildcard_ = false;
    bool isConfigured_ = false;
    std::string url_;
    // Last, so that it stops before what its workers use goes.
    std::unique_ptr<Listener> listener_;
    int port_ = 0;
};

}  // namespace gorvex::backend
