// Clients that are slow, silent or many, each from an address of its own on the loopback network.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <httplib.h>

#include "backend/server.h"
#include "backend_fixture.h"
#include "platform/core/descriptors.h"
#include "platform/core/files.h"
#include "support/net/certificate.h"

namespace gorvex::backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view TIME_REQUEST = "GET /time HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";

class Socket {
public:
    // Blocks until the connection stands; the server may still refuse it.
    // A small receive buffer makes a slow reader whose kernel takes little of the answer off the server.
    Socket(const Server& server, const std::string& from, int receiveBuffer = 0)
        : Socket(server.port(), from, receiveBuffer) {}
    Socket(int port, const std::string& from, int receiveBuffer = 0) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address = {.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << from;
        address = {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << from;
    }
    ~Socket() { close(socket_); }
    Socket(Socket&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
    Socket& operator=(Socket&&) = delete;

    int get() const { return socket_; }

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

// Until the server reports what is wanted, within the time; true if it did.
template <class Condition>
bool Eventually(Condition condition, Clock::duration time = 10s) {
    const Clock::time_point end = Clock::now() + time;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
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

// Ten requests from an address of their own, each answered within 2 s.
void ExpectOrdinaryRequestsAnswered(const Server& server, std::string_view why = {}) {
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point start = Clock::now();
        const Socket client(server, "127.0.0.1");
        client.Send(TIME_REQUEST);
        EXPECT_THAT(client.Receive(2s), testing::StartsWith("HTTP/1.1 200")) << why << ": request " << i;
        EXPECT_LT(Clock::now() - start, 2s) << why << ": request " << i;
    }
}

using HostileClients = BackendTest;

TEST_F(HostileClients, LeaveOrdinaryRequestsTheirPace) {
    RaiseDescriptorLimit();
    const Server server(options);
    const Clock::time_point attack = Clock::now();
    const std::vector<Socket> silent = HoldHalfRequests(server, "GET /ti");
    std::vector<std::jthread> tricklers;
    for (size_t i = 0; i < 8; ++i) tricklers.push_back(Trickle(server, Peer(2, i, 1)));
    ASSERT_TRUE(Eventually([&] { return server.counts().connections >= silent.size() + tricklers.size(); }));

    ExpectOrdinaryRequestsAnswered(server);

    std::vector<Socket> crowd;
    for (size_t i = 0; i < 1000; ++i) crowd.emplace_back(server, Peer(3, i)).Send(TIME_REQUEST);
    size_t answered = 0;
    for (const Socket& client : crowd) answered += client.Receive(60s).starts_with("HTTP/1.1 200");
    EXPECT_EQ(answered, crowd.size());
    for (std::jthread& trickler : tricklers) trickler.request_stop();

    // A silent client is cut off once it has been silent for the idle time.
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
    // Answered and left open, so that the server has surely counted it before the next comes.
    const auto hold = [&](const std::string& from) {
        const Socket& client = held.emplace_back(server, from);
        client.Send("GET /time HTTP/1.1\r\nHost: a\r\n\r\n");
        EXPECT_THAT(client.Receive(5s, "03:00:00"), testing::StartsWith("HTTP/1.1 200")) << from;
        EXPECT_TRUE(Eventually([&] { return server.counts().waiting == held.size(); })) << from;
    };
    // The server counts a connection as waiting once it has ended its answer, a moment after the client has read it:
    // each is held until the server has counted the one before, so that the first has waited longest.
    hold("127.0.4.1");
    for (size_t i = 1; i < Server::MAX_CONNECTIONS_PER_PEER; ++i) hold("127.0.4.1");
    EXPECT_TRUE(Socket(server, "127.0.4.1").IsClosedWithin(2s)) << "one too many from one peer";
    const Socket other(server, "127.0.4.2");
    other.Send(TIME_REQUEST);
    EXPECT_THAT(other.Receive(2s), testing::StartsWith("HTTP/1.1 200"));

    for (size_t i = held.size(); i < Server::MAX_CONNECTIONS; ++i) hold(Peer(5, i));
    // Beyond the limit in all, the connection that has waited longest for its next request gives its place up.
    const Socket next(server, "127.0.4.3");
    next.Send(TIME_REQUEST);
    EXPECT_THAT(next.Receive(2s), testing::StartsWith("HTTP/1.1 200")) << "one beyond the limit in all";
    EXPECT_TRUE(held.front().IsClosedWithin(2s)) << "the one that has waited longest";
    EXPECT_FALSE(held.back().IsClosedWithin(100ms)) << "the one that has waited least";
}

// A head that one reader could frame otherwise than another is refused, and nothing after it is read.
TEST_F(HostileClients, RefuseHeadsThatAnotherReaderWouldFrameOtherwise) {
    Server server(options);
    const std::string form = FormOf("@APPVER,3.1.0\n@USERID,smuggler\n@GAMEDATA,1\nWIN_CNT,1\n@EOF");
    const std::string smuggled =
        fmt::format("POST /gorvex.php HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n{}", form.size(), form);
    const std::string head = "POST /gorvex.php HTTP/1.1\r\nHost: a\r\n";
    const std::string framings[] = {
        fmt::format("Content-Length: {}\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 5 + smuggled.size()),
        fmt::format("Transfer-Encoding: chunked\r\nContent-Length: {}\r\n\r\n0\r\n\r\n", 5 + smuggled.size()),
        fmt::format("Content-Length: 0\r\nContent-Length: {}\r\n\r\n", smuggled.size()),
        "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
        "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n\r\n0\r\n\r\n",
        fmt::format("Content-Length : {}\r\n\r\n", smuggled.size()),
        fmt::format("X-Note: a\rContent-Length: {}\r\n\r\n", smuggled.size()),
    };
    for (const std::string& framing : framings) {
        const Socket client(server, "127.0.0.1");
        client.Send(head + framing + smuggled);
        const Clock::time_point start = Clock::now();
        const std::string reply = client.Receive(5s);
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 400")) << framing;
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << framing;
        EXPECT_LT(Clock::now() - start, 2s) << "closed after its answer: " << framing;
    }
    EXPECT_TRUE(server.service().Inspect([](Records& records) { return records.MirrorOf("smuggler").values.empty(); }));
}

// Whatever the framing, the request reaches the game server whole, and nothing after it does.
TEST_F(HostileClients, SendBodiesInEveryFramingThatTheParserReads) {
    const Server server(options);
    const std::string form = FormOf("@APPVER,3.1.0\n@USERID,ann\n@EOF");
    const std::string head =
        "POST /gorvex.php HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\n";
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

    // A body that is too large is refused before it is sent.
    const Socket oversized(server, "127.0.0.1");
    oversized.Send(head + fmt::format("Expect: 100-continue\r\nContent-Length: {}\r\n\r\n", MAX_BODY_SIZE + 1));
    EXPECT_THAT(oversized.Receive(5s), testing::StartsWith("HTTP/1.1 413"));
}

// A POST of the game's form, framed as given, on a connection that closes after its answer.
std::string FramedPost(std::string_view framing) {
    return fmt::format(
        "POST /gorvex.php HTTP/1.1\r\nHost: a\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n{}",
        framing);
}

std::string LengthPost(std::string_view body) {
    return FramedPost(fmt::format("Content-Length: {}\r\n\r\n{}", body.size(), body));
}

constexpr std::string_view KEPT_REQUEST =
    "@APPVER,3.1.0\n@USERID,keeper\n@GAMEDATA,1\nWIN_CNT,7\n@PLAY_LOG,1\n01-01 00:00:00 WIN_CNT,win,cnt=7\n"
    "@RECEIPT,Success,heart5\nstore receipt\n\n@ERROR_REPORT,boom\n@EOF";

// Attacks on a server that already holds one player's records, which must all read back afterwards.
class StarvingClients : public BackendTest {
protected:
    StarvingClients() {
        RaiseDescriptorLimit();
        // The server hangs up on what it refuses, which the attackers may still be sending.
        std::signal(SIGPIPE, SIG_IGN);
    }

    // Returns once the keeper's connection has gone, so that what the server holds afterwards is the attack's.
    void Start() {
        server.emplace(options, limits);
        {
            const Socket client(*server, "127.0.0.1");
            client.Send(LengthPost(FormOf(KEPT_REQUEST)));
            EXPECT_THAT(client.Receive(10s), testing::StartsWith("HTTP/1.1 200"));
        }
        EXPECT_TRUE(Eventually([this] { return server->counts().connections == 0; }));
    }

    void ExpectRecordsKept() {
        server->service().Inspect([](Records& records) {
            EXPECT_EQ(records.MirrorOf("keeper").values.at("WIN_CNT"), "7");
            EXPECT_THAT(records.PlayLogOf("keeper"), testing::ElementsAre("01-01 00:00:00 WIN_CNT,win,cnt=7"));
            EXPECT_THAT(records.ReceiptsOf("keeper"),
                        testing::ElementsAre(testing::FieldsAre("Success", "heart5", "store receipt", "")));
            EXPECT_THAT(records.ErrorReportsOf("keeper"), testing::ElementsAre("boom"));
        });
    }

    FrontLimits limits;
    std::optional<Server> server;
};

// Sends the start, then the piece again and again as fast as the server takes it, on a new connection whenever the
// server hangs up. Counts the hang-ups.
std::jthread Flood(const Server& server, std::string from, std::string start, std::string piece,
                   std::atomic<int>& cuts) {
    return std::jthread([&server, from, start, piece, &cuts](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const Socket client(server, from);
            bool isOpen = client.Send(start);
            while (isOpen && !stop.stop_requested()) {
                pollfd writable = {.fd = client.get(), .events = POLLOUT};
                if (poll(&writable, 1, 100) != 1) continue;
                isOpen = (writable.revents & (POLLERR | POLLHUP)) == 0 &&
                         send(client.get(), piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
            }
            if (!isOpen) ++cuts;
        }
    });
}

// Whatever a connection sends beyond the head and body that it announced counts against its own memory, and the
// server hangs up on it before others wait.
TEST_F(StarvingClients, AreCutOffWhenTheirFramingNeverEnds) {
    Start();
    const std::string chunked = FramedPost("Transfer-Encoding: chunked\r\n\r\n");
    struct Case {
        const char* why;
        std::string start;
        std::string piece;
    };
    const Case cases[] = {
        {.why = "endless trailers", .start = chunked + "1\r\nx\r\n0\r\n", .piece = "X-Pad: aaaaaaaaaaaaaaaa\r\n"},
        {.why = "endless trailers with bare line feeds", .start = chunked + "0\r\n", .piece = "X-Pad: a\n"},
        {.why = "an endless trailer line", .start = chunked + "0\r\nX-Pad: ", .piece = std::string(4096, 'a')},
        {.why = "an endless chunk extension", .start = chunked + "1;note=", .piece = std::string(4096, 'a')},
        {.why = "endless chunk extensions", .start = chunked + "1", .piece = ";a=b"},
        {.why = "an endless chunk size", .start = chunked, .piece = std::string(4096, '0')},
        {.why = "endless header lines", .start = "GET /time HTTP/1.1\r\n", .piece = "X-Pad: aaaaaaaa\r\n"},
        {.why = "a chunked body past the limit",
         .start = chunked,
         .piece = "4000\r\n" + std::string(0x4000, 'a') + "\r\n"},
    };
    for (const Case& test : cases) {
        std::atomic<int> cuts = 0;
        std::jthread attacker = Flood(*server, "127.0.6.1", test.start, test.piece, cuts);
        ASSERT_TRUE(Eventually([this] { return server->counts().connections > 0; })) << test.why;
        ExpectOrdinaryRequestsAnswered(*server, test.why);
        // A slow machine takes longer to fill the limit: the attacker goes on until it has been cut twice.
        const auto deadline = Clock::now() + 60s;
        while (cuts < 2 && Clock::now() < deadline) std::this_thread::sleep_for(50ms);
        attacker.request_stop();
        attacker.join();
        EXPECT_GE(cuts, 2) << test.why;
    }
    ExpectRecordsKept();
}

// One parser reads the chunk sizes: a size that would wrap a sum of them, or that no 64 bits hold, is never taken for
// the end of the body, and what follows it is never taken for a request of its own.
TEST_F(StarvingClients, NeverAnswerAChunkSumThatWraps) {
    Start();
    const std::string form = FormOf("@APPVER,3.1.0\n@USERID,wrapped\n@GAMEDATA,1\nWIN_CNT,1\n@EOF");
    const std::string chunk = fmt::format("{:x}\r\n{}\r\n", form.size(), form);
    const std::string smuggled = "0\r\n\r\n" + LengthPost(form);
    const std::string framings[] = {
        "1\r\nx\r\nffffffffffffffff\r\n" + chunk + smuggled,
        "ffffffffffffffff\r\n" + chunk + smuggled,
        "1\r\nx\r\n10000000000000001\r\n" + chunk + smuggled,
        "8000000000000000\r\n" + chunk + "8000000000000001\r\n" + chunk + smuggled,
    };
    std::vector<Socket> clients;
    for (const std::string& framing : framings) {
        clients.emplace_back(*server, "127.0.6.2").Send(FramedPost("Transfer-Encoding: chunked\r\n\r\n" + framing));
    }
    ExpectOrdinaryRequestsAnswered(*server);
    for (const Socket& client : clients) {
        EXPECT_THAT(client.Receive(Server::IDLE_TIME + 3s), testing::Not(testing::HasSubstr("200 OK")));
    }
    EXPECT_TRUE(server->service().Inspect([](Records& records) { return records.MirrorOf("wrapped").values.empty(); }));
    ExpectRecordsKept();
}

// Clients from many addresses that take every place and keep the server waiting, for the rest of a head, for a body
// that they promised or for their next request, give their places up to those that come with a whole request.
TEST_F(StarvingClients, GiveUpTheirPlacesWhenAllAreTakenAndTheyKeepTheServerWaiting) {
    Start();
    const std::string starts[] = {
        "GET /time HTTP/1.1\r\nHost: a\r\n",
        FramedPost("Expect: 100-continue\r\nContent-Length: 100\r\n\r\n"),
        FramedPost("Content-Length: 100\r\n\r\n@APP"),
        "GET /time HTTP/1.1\r\nHost: a\r\n\r\n",
    };
    int group = 12;
    for (const std::string& start : starts) {
        std::vector<Socket> waiting;
        for (size_t i = 0; i < Server::MAX_CONNECTIONS; ++i) waiting.emplace_back(*server, Peer(group, i)).Send(start);
        // Each brings a little more now and then, and is never silent for long enough to be cut.
        for (const Socket& client : waiting) client.Send(start.ends_with("\r\n\r\n") ? "" : "a");
        ExpectOrdinaryRequestsAnswered(*server, start);
        ++group;
    }
    ExpectRecordsKept();
}

// Bodies being gathered draw on a budget of their own, of which a part is kept for small ones. The budget is made
// small enough here for these bodies to use up all that large ones may take.
TEST_F(StarvingClients, LeaveRoomBesideBodiesOfTheFullLimitThatStopShort) {
    limits.gathered = size_t{64} << 20;
    limits.keptForSmall = size_t{4} << 20;
    Start();
    std::vector<Socket> senders;
    for (int i = 0; i < 32; ++i) senders.emplace_back(*server, fmt::format("127.0.7.{}", 1 + i));
    std::vector<std::jthread> sending;
    for (const Socket& sender : senders) {
        sending.emplace_back([&sender] {
            sender.Send(FramedPost(fmt::format("Content-Length: {}\r\n\r\n", MAX_BODY_SIZE)));
            sender.Send(std::string(MAX_BODY_SIZE - 1, 'a'));
        });
    }
    sending.clear();
    EXPECT_GT(server->counts().bodyBytes + MAX_BODY_SIZE, limits.gathered - limits.keptForSmall)
        << "the large bodies have taken all that they may";
    ExpectOrdinaryRequestsAnswered(*server);
    const Socket store(*server, "127.0.0.1");
    store.Send(LengthPost(FormOf("@APPVER,3.1.0\n@USERID,small\n@GAMEDATA,1\nWIN_CNT,2\n@EOF")));
    EXPECT_THAT(store.Receive(2s), testing::StartsWith("HTTP/1.1 200")) << "a small store";
    size_t closed = 0;
    for (const Socket& sender : senders) closed += sender.IsClosedWithin(Server::IDLE_TIME + 5s);
    EXPECT_EQ(closed, senders.size()) << "each is cut once it has been silent for the idle time";
    ExpectRecordsKept();
}

size_t ResidentBytes() {
    const std::string status = Files::ReadText("/proc/self/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + 6)) << 10;
}

// A bundle goes out from its file as the reader takes it, so readers that take 4 bytes a second cost no copy of it.
TEST_F(StarvingClients, HoldNoAnswerInMemoryForSlowReaders) {
    std::string bundle(size_t{3} << 20, '\0');
    for (size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>(i * 7919 >> 5);
    WriteAsset("bundles/big.zip", bundle);
    Start();
    const size_t idle = ResidentBytes();
    std::vector<Socket> readers;
    for (int i = 0; i < 50; ++i) {
        readers.emplace_back(*server, "127.0.8.1", 4096)
            .Send("GET /AssetBundles/v300/big_android.zip HTTP/1.1\r\nHost: a\r\n\r\n");
    }
    size_t peak = idle;
    const Clock::time_point end = Clock::now() + 3s;
    while (Clock::now() < end) {
        for (const Socket& reader : readers) {
            char bytes[4];
            recv(reader.get(), bytes, sizeof bytes, MSG_DONTWAIT);
        }
        peak = std::max(peak, ResidentBytes());
        std::this_thread::sleep_for(1s);
    }
    ExpectOrdinaryRequestsAnswered(*server);
    EXPECT_LT(peak - idle, size_t{64} << 20);
    EXPECT_EQ(server->counts().openFiles, 1U) << "the readers share one descriptor of the file";

    // Once they have been cut, the places of their address are free again, and the file is closed.
    ASSERT_TRUE(Eventually([this] { return server->counts().connections == 0; }, Server::IDLE_TIME + 5s));
    EXPECT_EQ(server->counts().openFiles, 0U);
    std::vector<Socket> after;
    for (size_t i = 0; i < Server::MAX_CONNECTIONS_PER_PEER; ++i)
        after.emplace_back(*server, "127.0.8.1").Send(TIME_REQUEST);
    size_t answered = 0;
    for (const Socket& client : after) answered += client.Receive(5s).starts_with("HTTP/1.1 200");
    EXPECT_EQ(answered, after.size());
    ExpectRecordsKept();
}

// Any client may name any player, so the cap in all holds when each request names another.
TEST_F(StarvingClients, CannotFillTheDiskWithReceipts) {
    Start();
    const std::string receipt(1900, 'r');
    std::vector<std::string> floods;
    for (int player = 0; player < 3; ++player) {
        std::string lines = fmt::format("@APPVER,3.1.0\n@USERID,flood{}\n", player);
        for (int i = 0; i < 4000; ++i) lines += fmt::format("@RECEIPT,Success,heart5\n{}{}-{}\n\n", receipt, player, i);
        floods.push_back(LengthPost(FormOf(lines + "@EOF")));
    }
    const size_t before = DatabaseBytes().size();
    std::atomic<bool> isFlooding = true;
    std::vector<std::jthread> flooders;
    for (int i = 0; i < 3; ++i) {
        flooders.emplace_back([&, i] {
            for (int round = 0; round < 4 && isFlooding; ++round) {
                const Socket client(*server, fmt::format("127.0.9.{}", 1 + i));
                client.Send(floods[(i + round) % floods.size()]);
                EXPECT_THAT(client.Receive(60s), testing::StartsWith("HTTP/1.1 200"));
            }
        });
    }
    ExpectOrdinaryRequestsAnswered(*server);
    isFlooding = false;
    flooders.clear();
    EXPECT_LT(DatabaseBytes().size() - before, size_t{64} << 20);
    server->service().Inspect([](Records& records) { EXPECT_LE(records.ReceiptsOf("flood0").size(), size_t{2000}); });
    ExpectRecordsKept();
}

// Stores are answered one at a time, in the order in which they came: clients that send store after store from many
// addresses have at most one each before a player's, however the threads are scheduled.
TEST_F(StarvingClients, CannotKeepAPlayersStoreWaitingBehindTheirLaterOnes) {
    constexpr int BUSY_CLIENTS = 32;
    // Each store asks for the time once, and takes a while, as it would on a slow disk.
    std::atomic<int> stored = 0;
    options.utcTicks = [this, &stored] {
        std::this_thread::sleep_for(5ms);
        ++stored;
        return now.ticks();
    };
    Start();
    std::vector<std::jthread> busy;
    for (int i = 0; i < BUSY_CLIENTS; ++i) {
        busy.emplace_back([this, from = Peer(2, i, 1)](const std::stop_token& stop) {
            const std::string post = LengthPost(FormOf("@APPVER,3.1.0\n@USERID,busy\n@EOF"));
            while (!stop.stop_requested()) {
                const Socket client(*server, from);
                client.Send(post);
                client.Receive(60s);
            }
        });
    }
    ASSERT_TRUE(Eventually([&] { return stored >= 4 * BUSY_CLIENTS; }, 60s));
    int most = 0;
    for (int round = 0; round < 30; ++round) {
        const int before = stored;
        const Socket client(*server, "127.0.0.1");
        client.Send(LengthPost(FormOf(KEPT_REQUEST)));
        EXPECT_THAT(client.Receive(60s), testing::StartsWith("HTTP/1.1 200"));
        most = std::max(most, stored - before);
    }
    // Its own, one of each busy client, and room for those that came while it was on its way.
    EXPECT_LE(most, BUSY_CLIENTS * 3 / 2);
    busy.clear();
}

// Keys and picture ids are any that a client makes up, and would otherwise pile up request after request.
TEST_F(StarvingClients, CannotFillTheDiskWithUserData) {
    Start();
    const std::string value(4096, 'v');
    std::vector<std::jthread> flooders;
    for (int i = 0; i < 3; ++i) {
        flooders.emplace_back([&, i] {
            for (int round = 0; round < 3; ++round) {
                std::string lines = "@APPVER,3.1.0\n@USERID,hoarder\n@GAMEDATA,64\n";
                for (int key = 0; key < 64; ++key) lines += fmt::format("K{}_{}_{},{}\n", i, round, key, value);
                lines += "@COLLECTION,4096\n";
                for (int id = 0; id < 4096; ++id)
                    lines += fmt::format("{}P{}_{}_{}:1", id > 0 ? "," : "", i, round, id);
                const Socket client(*server, fmt::format("127.0.9.{}", 1 + i));
                client.Send(LengthPost(FormOf(lines + "\n@EOF")));
                EXPECT_THAT(client.Receive(60s), testing::StartsWith("HTTP/1.1 200"));
            }
        });
    }
    ExpectOrdinaryRequestsAnswered(*server);
    flooders.clear();
    server->service().Inspect([](Records& records) {
        const Mirror mirror = records.MirrorOf("hoarder");
        EXPECT_EQ(mirror.values.size(), 64);
        EXPECT_EQ(mirror.pictures.size(), 4096);
    });
    ExpectRecordsKept();
}

// A desktop starts a program with 1,024 descriptors, fewer than the connections that the server takes: the server keeps
// to what the process has, and the program raises it.
TEST_F(StarvingClients, TakeTheirPlacesBeyondTheDescriptorsThatTheServerWasGiven) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_max < 4096) GTEST_SKIP() << "the hard limit leaves no room";
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(Server(options).connectionLimit(), 1024U - 128U);
    RaiseDescriptorLimit();
    gorvex::RaiseDescriptorLimit();
    Start();
    EXPECT_EQ(server->connectionLimit(), Server::MAX_CONNECTIONS);
    std::vector<Socket> idle;
    for (size_t i = 0; i < 1100; ++i) idle.emplace_back(*server, Peer(10, i)).Send("POST /gorvex.php HTTP/1.1\r\n");
    ExpectOrdinaryRequestsAnswered(*server);
    ExpectRecordsKept();
}

// Where the hard limit is low, the server keeps its connections so far below it that the last one still has the
// descriptors that its answer needs.
TEST_F(StarvingClients, KeepDescriptorsForTheLastConnectionUnderALowHardLimit) {
    WriteAsset("bundles/big.zip", std::string(size_t{1} << 20, 'b'));
    WriteAsset("web/help.html", "the help");
    int output[2];
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const std::string home = (folder.path() / "alone").string();
    const std::string assets = options.assets.string();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        const rlimit limit = {.rlim_cur = 1024, .rlim_max = 1024};
        setrlimit(RLIMIT_NOFILE, &limit);
        execl(GORVEX_SERVER_PROGRAM, GORVEX_SERVER_PROGRAM, "--home", home.c_str(), "--assets", assets.c_str(),
              nullptr);
        _exit(127);
    }
    close(output[1]);
    std::string printed;
    char byte = 0;
    while (read(output[0], &byte, 1) == 1 && byte != '\n') printed += byte;
    close(output[0]);
    const int port = std::stoi(printed.substr(printed.rfind(':') + 1));

    // 1,024 descriptors, less those kept free.
    const size_t places = 1024 - 128;
    std::vector<Socket> held;
    for (size_t i = 0; i + 1 < places; ++i) {
        const Socket& client = held.emplace_back(port, Peer(11, i));
        client.Send("GET /help/help.html HTTP/1.1\r\nHost: a\r\n\r\n");
        ASSERT_THAT(client.Receive(5s, "the help"), testing::StartsWith("HTTP/1.1 200")) << i;
    }
    for (const std::string& request :
         {LengthPost(FormOf("@APPVER,3.1.0\n@USERID,last\n@GAMEDATA,1\nWIN_CNT,3\n@EOF")),
          std::string("GET /AssetBundles/v300/big_android.zip HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")}) {
        const Socket last(port, "127.0.0.1");
        last.Send(request);
        const std::string reply = last.Receive(5s);
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 200")) << request.substr(0, 40);
        if (request.starts_with("GET")) EXPECT_GT(reply.size(), size_t{1} << 20);
    }
    held.emplace_back(port, "127.0.0.2");
    // One beyond the places takes that of the connection that has waited longest for its next request.
    const Socket beyond(port, "127.0.0.3");
    beyond.Send(TIME_REQUEST);
    EXPECT_THAT(beyond.Receive(5s), testing::StartsWith("HTTP/1.1 200")) << "one beyond the places";
    EXPECT_TRUE(held.front().IsClosedWithin(2s));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A store that waits its turn for too long is refused with a time to come again and changes nothing; a peer with its
// share of stores waiting is refused at once.
TEST_F(StarvingClients, AreToldToComeAgainWhenTheirStoresWaitTooLong) {
    limits.storeWait = 300ms;
    std::atomic<bool> isHeld = false;
    std::atomic<bool> isHolding = false;
    options.utcTicks = [this, &isHeld, &isHolding] {
        // The first store after the start holds the database until the test lets it go.
        if (isHeld.exchange(false)) {
            isHolding = true;
            while (isHolding) std::this_thread::yield();
        }
        return now.ticks();
    };
    Start();
    const auto store = [](int n) {
        return LengthPost(FormOf(fmt::format("@APPVER,3.1.0\n@USERID,late{}\n@GAMEDATA,1\nWIN_CNT,{}\n@EOF", n, n)));
    };
    isHeld = true;
    const Socket first(*server, "127.0.20.1");
    first.Send(store(0));
    ASSERT_TRUE(Eventually([&] { return isHolding.load(); }));
    std::vector<Socket> waiting;
    for (int i = 1; i <= static_cast<int>(Server::MAX_STORES_WAITING_PER_PEER); ++i) {
        waiting.emplace_back(*server, "127.0.20.1").Send(store(i));
    }
    ASSERT_TRUE(Eventually([&] { return server->counts().storesWaiting == waiting.size(); }));
    const Socket beyond(*server, "127.0.20.1");
    beyond.Send(store(9));
    const std::string refused = beyond.Receive(2s, "busy");
    EXPECT_THAT(refused, testing::StartsWith("HTTP/1.1 429"));
    EXPECT_THAT(refused, testing::HasSubstr("Retry-After: 2"));
    // Another peer's store waits beside them, in a turn of its own.
    const Socket other(*server, "127.0.20.2");
    other.Send(store(10));
    ASSERT_TRUE(Eventually([&] { return server->counts().storesWaiting == waiting.size() + 1; }));

    const Clock::time_point waited = Clock::now() + limits.storeWait;
    ASSERT_TRUE(Eventually([&] { return Clock::now() > waited; }));
    isHolding = false;
    EXPECT_THAT(first.Receive(5s, "\r\n\r\n"), testing::StartsWith("HTTP/1.1 200"));
    for (const Socket& client : waiting) {
        const std::string reply = client.Receive(5s, "busy");
        EXPECT_THAT(reply, testing::StartsWith("HTTP/1.1 503"));
        EXPECT_THAT(reply, testing::HasSubstr("Retry-After: 2"));
    }
    EXPECT_THAT(other.Receive(5s, "busy"), testing::StartsWith("HTTP/1.1 503"));
    server->service().Inspect([](Records& records) {
        EXPECT_EQ(records.MirrorOf("late0").values.at("WIN_CNT"), "0");
        for (int i = 1; i <= 10; ++i) EXPECT_TRUE(records.MirrorOf(fmt::format("late{}", i)).values.empty()) << i;
    });
    ExpectRecordsKept();
}

// Connections that the library drops on its own, in a broken TLS handshake or beyond its count for one address, give
// back every place that they took.
TEST_F(StarvingClients, GiveBackEveryPlaceThatTheLibraryDrops) {
    options.address = "0.0.0.0";
    options.certificate = options.key = folder.path() / "server.pem";
    test::WriteCertificate(options.certificate);
    server.emplace(options, limits);
    struct Case {
        const char* why;
        std::string bytes;
        size_t clients;
    };
    const Case cases[] = {
        {.why = "handshake garbage", .bytes = "\x16\x03\x01\x00\x05hello\r\n\r\n", .clients = 40},
        {.why = "beyond the address's count",
         .bytes = "\x16\x03\x01",
         .clients = Server::MAX_CONNECTIONS_PER_PEER + 40},
    };
    for (const Case& test : cases) {
        {
            std::vector<Socket> clients;
            for (size_t i = 0; i < test.clients; ++i) clients.emplace_back(*server, "127.0.21.1").Send(test.bytes);
            EXPECT_TRUE(Eventually([&] { return server->counts().connections > 0; })) << test.why;
            for (const Socket& client : clients) client.IsClosedWithin(test.clients > 64 ? 0ms : 2s);
        }
        EXPECT_TRUE(Eventually([this] {
            const FrontCounts counts = server->counts();
            return counts.connections == 0 && counts.evicting == 0;
        })) << test.why;
    }
    EXPECT_TRUE(Socket(*server, "127.0.21.1").Send("\x16")) << "the address is welcome again";
}

}  // namespace
}  // namespace gorvex::backend
