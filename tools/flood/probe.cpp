#include "flood/probe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

#include "flood/reply.h"

namespace gorvex::flood {
namespace {

// Waits until the socket is ready for what is asked or the deadline passes.
bool Await(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{.fd = socket, .events = events};
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

ProbeResult Probe(const ProbePlan& plan, const std::string& request) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + plan.timeout;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, plan.source.c_str(), &source.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(plan.port)};
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ProbeResult result;
    bool isConnected =
        bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
        (connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0 || errno == EINPROGRESS);
    if (isConnected && Await(socket, POLLOUT, deadline)) {
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        isConnected = error == 0;
    } else {
        isConnected = false;
    }
    size_t sent = 0;
    while (isConnected && sent < request.size()) {
        const ssize_t now = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (now > 0) {
            sent += static_cast<size_t>(now);
        } else if (now < 0 && errno == EAGAIN) {
            isConnected = Await(socket, POLLOUT, deadline);
        } else {
            isConnected = false;
        }
    }
    Reply reply;
    std::array<char, 16384> buffer{};
    while (isConnected) {
        if (!Await(socket, POLLIN, deadline)) break;
        const ssize_t got = recv(socket, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EAGAIN) continue;
        if (got <= 0) break;
        const Reply::State state = reply.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
        if (state == Reply::State::Unreadable) break;
        if (state == Reply::State::Whole) {
            result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    result.status = reply.status();
    close(socket);
    return result;
}

}  // namespace

std::vector<ProbeResult> RunProbes(const ProbePlan& plan) {
    std::vector<ProbeResult> results;
    Clock::time_point next = plan.start;
    for (size_t n = 0; n < plan.count && Clock::now() < plan.until; ++n) {
        // One at a time, as a player sends them: a slow answer holds the next one back, never bunches them.
        std::this_thread::sleep_until(next);
        next = std::max(next + plan.gap, Clock::now());
        results.push_back(Probe(plan, plan.requests[n % plan.requests.size()]));
    }
    return results;
}

}  // namespace gorvex::flood
