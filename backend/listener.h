// Accepts clients and gathers their requests on one thread, so that only whole requests reach the workers and a
// client that is slow, silent or one of many costs a socket and a little memory, never a worker.
#pragma once

#include <sys/epoll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backend/channel.h"
#include "backend/request_gatherer.h"

namespace gorvex::backend {

// A whole request, with the two ends of its connection.
struct Exchange {
    std::string request;
    std::string peerAddress;
    int peerPort = 0;
    std::string localAddress;
    int localPort = 0;
};

// Turns a request into the bytes of its answer. Called on the workers, several at a time.
using Answerer = std::function<std::string(const Exchange&)>;

class Listener {
public:
    using Clock = std::chrono::steady_clock;

    // Further connections are closed as soon as they come.
    static constexpr size_t MAX_CONNECTIONS = 2048;
    // An IPv6 peer is its /64, the least that one subscriber gets.
    static constexpr size_t MAX_CONNECTIONS_PER_PEER = 64;
    // From the connection to the end of the head, the TLS handshake included.
    static constexpr Clock::duration HEAD_TIME = std::chrono::seconds(10);
    // A body, and an answer, must move at this rate in bytes a second once the grace is over.
    static constexpr size_t MIN_RATE = size_t{8} << 10;
    static constexpr Clock::duration RATE_GRACE = std::chrono::seconds(5);
    // After the answer, for what the client still sends, so that it is not cut off before it has read the answer.
    static constexpr Clock::duration LINGER_TIME = std::chrono::seconds(5);
    // All requests being gathered together.
    static constexpr size_t MAX_GATHERED = size_t{256} << 20;

    // Binds at once; raises when it cannot. Port 0 takes a free one. A null context serves plain HTTP.
    // Binds at once, so that the port is known; serves from Start on.
    Listener(const std::string& address, int port, const TlsContext* tls, size_t workerCount, Answerer answerer);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int port() const { return port_; }
    // Everything that the answerer reads must stand before this.
    void Start();

private:
    enum class Stage { Handshake, Reading, Working, Writing, Lingering };

    struct Connection {
        Channel channel;
        std::string peer;  // the key of its peer's count
        std::string peerAddress;
        int peerPort = 0;
        Stage stage = Stage::Handshake;
        Clock::time_point since;  // of the stage, or of the body once the head is there
        RequestGatherer request;
        size_t gathered = 0;  // of the bytes that count against MAX_GATHERED
        std::string out;
        size_t sent = 0;
        uint32_t events = 0;
    };

    struct Job {
        uint64_t id = 0;
        Exchange exchange;
    };

    void Bind(const std::string& address, int port);
    void Run();
    void Accept();
    void Serve(uint64_t id, Connection& connection);
    Channel::Io Gather(uint64_t id, Connection& connection);
    Channel::Io Flush(Connection& connection);
    void Await(uint64_t id, Connection& connection, Channel::Io io);
    void Watch(uint64_t id, Connection& connection, uint32_t events);
    void Dispatch(uint64_t id, Connection& connection);
    void TakeAnswers();
    void Sweep(Clock::time_point now);
    void Close(uint64_t id);
    void Work();
    void Wake() const;

    const TlsContext* tls_;
    Answerer answerer_;
    int listening_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::atomic<bool> isStopping_ = false;

    // Only the listener's thread touches these.
    std::unordered_map<uint64_t, Connection> connections_;
    std::map<std::string, size_t> peers_;
    uint64_t lastId_ = 0;
    size_t gathered_ = 0;
    bool isAccepting_ = true;
    Clock::time_point lastSweep_;

    std::mutex mutex_;  // guards what follows
    std::condition_variable jobAdded_;
    std::deque<Job> jobs_;
    std::vector<std::pair<uint64_t, std::string>> answers_;

    size_t workerCount_ = 0;
    std::vector<std::thread> workers_;
    std::thread thread_;
};

}  // namespace gorvex::backend
