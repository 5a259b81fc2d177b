// Clients that are slow, silent or many, each from an address of its own on the loopback network.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include <httplib.h>

#include "backend/server.h"
#include "backend_fixture.h"
#include "support/net/certificate.h"

namespace gorvex::backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view TIME_REQUEST = "GET /time HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";

class Socket {
public:
    // Blocks until the connection stands; the server may still refuse it.
    Socket(const Server& server, const std::string& from) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address = {.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << from;
        address = {.sin_family = AF_INET, .sin_port = htons(server.port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << from;
    }
    ~Socket() { close(socket_); }
    Socket(Socket&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
    Socket& operator=(Socket&&) = delete;

    bool Send(std::string_view bytes) const {
        return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // What arrives until the server hangs up, or until the time is over or the marker has come.
    std::string Receive(Clock::duration time, std::string_view until = {}) const {
        std::string received;
        const Clock::time_point end = Clock::now() + time;
        while (Clock::now() < end && (until.empty() || received.find(until) == std::string::npos)) {
            pollfd readable = {.fd = socket_, .events = POLLIN};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (poll(&readable, 1, static_cast<int>(left.count()) + 1) != 1) continue;
            char buffer[4096];
            const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
            if (count <= 0) break;
            received.append(buffer, static_cast<size_t>(count));
        }
        return received;
    }

    // True when the server has closed it, within the time.
    bool IsClosedWithin(Clock::duration time) const {
        pollfd readable = {.fd = socket_, .events = POLLIN};
        if (poll(&readable, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count())) !=
            1) {
            return false;
        }
        char byte = 0;
        return recv(socket_, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    int socket_;
};

// A loopback address for the nth client of a group, at most the given number from each address.
std::string Peer(int group, size_t n, size_t perPeer = Server::MAX_CONNECTIONS_PER_PEER) {
    return fmt::format("127.0.{}.{}", group, 1 + n / perPeer);
}

// Each client holds a descriptor here and one in the server.
void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 8192));
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Sends a request head that promises a body, and then a byte every half second, on a new connection whenever
// the server hangs up.
std::jthread Trickle(const Server& server, std::string from) {
    return std::jthread([&server, from](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const Socket client(server, from);
            bool isOpen = client.Send("POST /gorvex.php HTTP/1.1\r\nHost: a\r\nContent-Length: 100000\r\n\r\n");
            while (isOpen && !stop.stop_requested()) {
                std::this_thread::sleep_for(500ms);
                isOpen = client.Send("x");
            }
        }
    });
}

// Clients that send the start of what they must send, and then nothing.
std::vector<Socket> HoldHalfRequests(const Server& server, std::string_view start) {
    std::vector<Socket> silent;
    for (size_t i = 0; i < 300; ++i) silent.emplace_back(server, Peer(1, i)).Send(start);
    return silent;
}

using HostileClients = BackendTest;

TEST_F(HostileClients, LeaveOrdinaryRequestsTheirPace) {
    RaiseDescriptorLimit();
    const Server server(options);
    const Clock::time_point attack = Clock::now();
    const std::vector<Socket> silent = HoldHalfRequests(server, "GET /ti");
    std::vector<std::jthread> tricklers;
    for (size_t i = 0; i < 8; ++i) tricklers.push_back(Trickle(server, Peer(2, i, 1)));
    std::this_thread::sleep_for(1s);

    for (int i = 0; i < 10; ++i) {
        const Clock::time_point start = Clock::now();
        const Socket client(server, "127.0.0.1");
        client.Send(TIME_REQUEST);
        EXPECT_THAT(client.Receive(2s), testing::StartsWith("HTTP/1.1 200")) << "request " << i;
        EXPECT_LT(Clock::now() - start, 2s) << "request " << i;
    }

    std::vector<Socket> crowd;
    for (size_t i = 0; i < 1000; ++i) crowd.emplace_back(server, Peer(3, i)).Send(TIME_REQUEST);
    size_t answered = 0;
    for (const Socket& client : crowd) answered += client.Receive(60s).starts_with("HTTP/1.1 200");
    EXPECT_EQ(answered, crowd.size());
    for (std::jthread& trickler : tricklers) trickler.request_stop();

    // A silent client is cut off at the end of the time for its head.
    const Clock::time_point cutOff = attack + Server::IDLE_TIME + 5s;
    size_t closed = 0;
    for (const Socket& client : silent) closed += client.IsClosedWithin(std::max(cutOff - Clock::now(), 0ns));
    EXPECT_EQ(closed, silent.size());
}

TEST_F(HostileClients, HoldNoWorkerWithAHalfTlsHandshake) {
    RaiseDescriptorLimit();
    options.address = "0.0.0.0";
    options.certificate = options.key = folder.path() / "server.pem";
    test::WriteCertificate(options.certificate);
    const Server server(options);
    const std::vector<Socket> silent = HoldHalfRequests(server, "\x16\x03\x01\x02");

    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(options.certificate);
    client.set_connection_timeout(2s);
    client.set_read_timeout(2s);
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point start = Clock::now();
        const auto answer = client.Get("/time");
        EXPECT_TRUE(answer && answer->status == 200) << "request " << i;
        EXPECT_LT(Clock::now() - start, 2s) << "request " << i;
    }
}

TEST_F(HostileClients, AreTurnedAwayAtOnceBeyondTheirShare) {
    RaiseDescriptorLimit();
    const Server server(options);
    std::vector<Socket> held;
    for (size_t i = 0; i < Server::MAX_CONNECTIONS_PER_PEER; ++i) held.emplace_back(server, "127.0.4.1");
    EXPECT_TRUE(Socket(server, "127.0.4.1").IsClosedWithin(2s)) << "one too many from one peer";
    const Socket other(server, "127.0.4.2");
    other.Send(TIME_REQUEST);
    EXPECT_THAT(other.Receive(2s), testing::StartsWith("HTTP/1.1 200"));

    for (size_t i = held.size(); i < Server::MAX_CONNECTIONS; ++i) held.emplace_back(server, Peer(5, i));
    EXPECT_TRUE(Socket(server, "127.0.4.3").IsClosedWithin(2s)) << "one too many in all";
    held.pop_back();
    // The place is given again once the server has seen that one go, which the first tries may come before.
    bool isAnswered = false;
    for (int i = 0; i < 20 && !isAnswered; ++i) {
        const Socket next(server, "127.0.4.3");
        next.Send(TIME_REQUEST);
        isAnswered = next.Receive(2s).starts_with("HTTP/1.1 200");
        if (!isAnswered) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(isAnswered);
}

// Whatever the framing, the request reaches the game server whole, and nothing after it does.
TEST_F(HostileClients, SendBodiesInEveryFramingThatTheParserReads) {
    const Server server(options);
    const std::string form = FormOf("@APPVER,3.1.0\n@USERID,ann\n@EOF");
    const std::string head =
        "POST /gorvex.php HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    const std::string length = fmt::format("Content-Length: {}\r\n\r\n", form.size());
    const std::string half = form.substr(0, form.size() / 2);
    const std::string chunks = fmt::format("{:x}\r\n{}\r\n{:x};note=1\r\n{}\r\n0\r\n", half.size(), half,
                                           form.size() - half.size(), form.substr(half.size()));
    struct Case {
        const char* why;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {.why = "whole", .pieces = {head + length + form}},
        {.why = "cut in its blank line", .pieces = {head + length.substr(0, length.size() - 1), "\n" + form}},
        {.why = "cut in its body", .pieces = {head + length + half, form.substr(half.size())}},
        {.why = "with a request after it", .pieces = {head + length + form + "GET /time HTTP/1.1\r\n\r\n"}},
        {.why = "in chunks", .pieces = {head + "Transfer-Encoding: chunked\r\n\r\n" + chunks + "\r\n"}},
        {.why = "in chunks, cut in them", .pieces = {head + "Transfer-Encoding: chunked\r\n\r\n" + chunks, "\r\n"}},
    };
    for (const Case& test : cases) {
        const Socket client(server, "127.0.0.1");
        for (const std::string& piece : test.pieces) {
            client.Send(piece);
            std::this_thread::sleep_for(20ms);
        }
        const std::string reply = client.Receive(10s);
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200")) << test.why;
        EXPECT_THAT(reply, testing::EndsWith("@EOF")) << test.why;
    }

    // The client waits for leave before it sends the body, and the parser does not give it a second time.
    const Socket client(server, "127.0.0.1");
    client.Send(head + "Expect: 100-continue\r\n" + length);
    EXPECT_EQ(client.Receive(5s, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    client.Send(form);
    const std::string reply = client.Receive(10s);
    EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(reply, testing::Not(testing::HasSubstr("100 Continue")));
}

}  // namespace
}  // namespace gorvex::backend
