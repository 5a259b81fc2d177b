// Who holds a connection: the places in all and of each peer, and which connection gives its place up to a newcomer.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gorvex::backend {

struct Endpoint {
    std::string address;
    int port = 0;
    std::string peer;      // the bytes of the address that count as one peer
    std::string peerText;  // the same as limits name it: an IPv4 address, or the /64 of an IPv6 one
};

// IPv4 addresses in IPv6 form are read as IPv4, so that both count as the same peer; an IPv6 peer is its /64, the
// least that one subscriber gets.
Endpoint EndpointOf(const sockaddr* address);

class Admission {
public:
    using Clock = std::chrono::steady_clock;
    using Connection = const void*;

    struct Limits {
        size_t places = 0;          // connections and the files that answers hold open, together
        size_t perPeer = 0;         // connections
        size_t evictingAtOnce = 0;  // given up and not yet closed
    };
    struct Counts {
        size_t connections = 0;
        size_t waiting = 0;  // of the connections, those that the server waits on
        size_t openFiles = 0;
        size_t evicting = 0;   // given up or turned away, not yet closed
        size_t evictions = 0;  // since the start, of connections that held a place
    };
    // Shuts a connection's socket without closing it, under the lock, so that its descriptor cannot have gone to
    // another connection meanwhile; the library closes it once it sees the connection end.
    using GiveUp = std::function<void(Connection connection, int socket)>;

    Admission(Limits limits, GiveUp giveUp, std::function<Clock::time_point()> now = Clock::now);

    // Before the library makes a connection of it: false turns it away. Holds nothing, so that a connection that the
    // library drops before it starts costs no place.
    bool MayEnter(const std::string& peer) const;
    // The library has started it. Beyond its peer's share, or when all places are taken and none can be given up,
    // it is given up itself.
    void Start(Connection connection, int socket, const std::string& peer);
    void End(Connection connection);
    // Waiting is the server waiting on the connection: for its handshake, head, body or next request, or for the
    // database while its store waits its turn. Not waiting is being answered.
    void MarkWaiting(Connection connection, bool isWaiting);
    // Waiting for the database with a store that has its turn to come: given up only when no connection is waiting on
    // its client, since giving it up loses the store and a newcomer gains nothing that an idle one would not give.
    void MarkQueued(Connection connection);
    void OpenFile();
    void CloseFile();
    Counts counts() const;

private:
    struct Place {
        int socket = -1;
        std::string peer;
        std::optional<Clock::time_point> waitingSince;
        bool isEvicted = false;
        bool isQueued = false;
    };

    bool IsFull() const;
    bool Evict();

    const Limits limits_;
    const GiveUp giveUp_;
    const std::function<Clock::time_point()> now_;
    mutable std::mutex mutex_;  // guards what follows
    std::map<Connection, Place> places_;
    std::map<std::string, size_t> peers_;
    size_t openFiles_ = 0;
    size_t evicting_ = 0;
    size_t evictions_ = 0;
};

}  // namespace gorvex::backend
