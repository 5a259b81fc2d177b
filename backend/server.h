// The local back end on a socket. It answers from its construction to its destruction, on threads of its own.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "backend/options.h"
#include "backend/service.h"

namespace httplib {
class Server;
}

namespace gorvex::backend {

class Server {
public:
    // Raises when the address, the certificate or the database cannot be used.
    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The base of every address, without a closing slash.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    Service& service() { return service_; }

private:
    void Route();
    void Bind(const Options& options);

    std::unique_ptr<httplib::Server> http_;
    std::function<void()> dropConnections_;
    Service service_;
    std::string scheme_ = "http";
    int port_ = 0;
    std::string url_;
    std::thread listener_;
};

}  // namespace gorvex::backend
