#include "flood/load.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "flood/reply.h"
#include "flood/requests.h"

namespace gorvex::flood {
namespace {

// A client that could not connect, or whose store was refused, tries again after this, as the game would not
// hammer a server that turned it away.
constexpr auto CONNECT_PAUSE = std::chrono::milliseconds(100);
constexpr auto REFUSED_PAUSE = std::chrono::milliseconds(50);
constexpr auto READ_GAP = std::chrono::seconds(1);
constexpr size_t READ_PIECE = size_t{64} << 10;
constexpr int READER_BUFFER = 4096;
constexpr int TICK_MS = 5;

enum class Phase { Waiting, Connecting, Sending, Reading, Holding };

struct Client {
    size_t index = 0;
    int socket = -1;
    Phase phase = Phase::Waiting;
    Clock::time_point due;
    std::string out;
    size_t sent = 0;
    Reply reply;
};

std::atomic<uint64_t> nextSerial{0};

class Loop {
public:
    Loop(const LoadPlan& plan, std::vector<size_t> indices) : plan_(plan), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
        const size_t share = indices.size();
        clients_.resize(share);
        for (size_t i = 0; i < share; ++i) clients_[i].index = indices[i];
        if (plan.connectsPerSecond > 0) {
            gap_ = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(plan.threads) / plan.connectsPerSecond));
        }
    }
    ~Loop() {
        for (Client& client : clients_) Close(client);
        close(epoll_);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    LoadCounts Run() {
        nextConnect_ = Clock::now();
        std::array<epoll_event, 256> events{};
        while (Clock::now() < plan_.until && (plan_.stop == nullptr || !plan_.stop->load())) {
            const int ready = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), TICK_MS);
            for (int i = 0; i < ready; ++i) {
                Client& client = clients_[events[i].data.u64];
                OnEvent(client, events[i].events);
            }
            const Clock::time_point now = Clock::now();
            for (Client& client : clients_) {
                if (client.due <= now) OnDue(client, now);
            }
        }
        return counts_;
    }

private:
    void OnDue(Client& client, Clock::time_point now) {
        switch (client.phase) {
            case Phase::Waiting: Connect(client, now); break;
            case Phase::Holding: Restart(client, now); break;
            case Phase::Reading:
                if (plan_.kind == Kind::Readers) ReadSlowly(client, now);
                break;
            case Phase::Sending:
                // A store refused for its turn is sent again on the same connection after its pause.
                client.due = Clock::time_point::max();
                Send(client);
                break;
            case Phase::Connecting: break;
        }
    }

    void Connect(Client& client, Clock::time_point now) {
        if (gap_ > Clock::duration::zero()) {
            if (nextConnect_ > now) {
                client.due = nextConnect_;
                return;
            }
            nextConnect_ = std::max(nextConnect_ + gap_, now - std::chrono::seconds(1));
        }
        client.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        // The port is chosen at connect, by the whole address pair, so that a source address has all its ports.
        setsockopt(client.socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        if (plan_.kind == Kind::Readers) {
            setsockopt(client.socket, SOL_SOCKET, SO_RCVBUF, &READER_BUFFER, sizeof READER_BUFFER);
        }
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, SourceOf(client.index, plan_.addresses).c_str(), &source.sin_addr);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(plan_.port)};
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(client.socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            (connect(client.socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 &&
             errno != EINPROGRESS)) {
            Fail(client, now);
            return;
        }
        epoll_event event{.events = EPOLLOUT | EPOLLIN, .data = {.u64 = Slot(client)}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, client.socket, &event);
        client.phase = Phase::Connecting;
        client.due = Clock::time_point::max();
    }

    void OnEvent(Client& client, uint32_t events) {
        if (client.phase == Phase::Connecting) {
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(client.socket, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0 || (events & (EPOLLERR | EPOLLHUP)) != 0) {
                Fail(client, Clock::now());
                return;
            }
            ++counts_.connects;
            Begin(client);
            return;
        }
        if (client.phase == Phase::Holding) {
            // The server closed a connection that had its answer.
            Restart(client, Clock::now());
            return;
        }
        if ((events & EPOLLIN) != 0 || (events & (EPOLLERR | EPOLLHUP)) != 0) {
            // A reader watches nothing, so only the connection's end wakes it.
            if (plan_.kind == Kind::Readers) {
                Cut(client);
                return;
            }
            Read(client);
            return;
        }
        if ((events & EPOLLOUT) != 0 && client.phase == Phase::Sending) Send(client);
    }

    void Begin(Client& client) {
        Prepare(client);
        Send(client);
    }

    void Prepare(Client& client) {
        switch (plan_.kind) {
            case Kind::Pictures: client.out = PictureStore(nextSerial++); break;
            case Kind::Stores: client.out = SmallStore(fmt::format("load{}", client.index)); break;
            case Kind::Times:
            case Kind::Reconnects: client.out = TimeRequest(); break;
            case Kind::Readers: client.out = BundleRequest(plan_.bundle); break;
        }
        client.sent = 0;
        client.reply.Reset();
        client.phase = Phase::Sending;
    }

    void Send(Client& client) {
        while (client.sent < client.out.size()) {
            const ssize_t sent =
                ::send(client.socket, client.out.data() + client.sent, client.out.size() - client.sent, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EAGAIN) {
                    Watch(client, EPOLLIN | EPOLLOUT);
                    return;
                }
                Cut(client);
                return;
            }
            client.sent += static_cast<size_t>(sent);
        }
        client.phase = Phase::Reading;
        if (plan_.kind == Kind::Readers) {
            Watch(client, 0);
            client.due = Clock::now() + READ_GAP;
        } else {
            Watch(client, EPOLLIN);
        }
    }

    void Read(Client& client) {
        std::array<char, READ_PIECE> buffer{};
        const ssize_t got = recv(client.socket, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) {
            Cut(client);
            return;
        }
        counts_.bytesRead += static_cast<uint64_t>(got);
        const Reply::State state = client.reply.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
        if (state == Reply::State::Partial) return;
        if (state == Reply::State::Unreadable) {
            Cut(client);
            return;
        }
        const int status = client.reply.status();
        ++counts_.statuses[status];
        const Clock::time_point now = Clock::now();
        if (plan_.kind == Kind::Reconnects) {
            client.phase = Phase::Holding;
            client.due = now + plan_.hold;
        } else if (client.reply.closes()) {
            Restart(client, now);
        } else if (status != 200) {
            Prepare(client);
            client.due = now + REFUSED_PAUSE;
        } else {
            Begin(client);
        }
    }

    // Readers read a piece a second, whatever the server has sent meanwhile.
    void ReadSlowly(Client& client, Clock::time_point now) {
        std::array<char, READ_PIECE> buffer{};
        const ssize_t got = recv(client.socket, buffer.data(), buffer.size(), 0);
        if (got == 0 || (got < 0 && errno != EAGAIN)) {
            Restart(client, now);
            return;
        }
        if (got > 0) {
            counts_.bytesRead += static_cast<uint64_t>(got);
            if (client.reply.Feed(std::string_view(buffer.data(), static_cast<size_t>(got))) == Reply::State::Whole) {
                ++counts_.statuses[client.reply.status()];
                Restart(client, now);
                return;
            }
        }
        client.due = now + READ_GAP;
    }

    void Watch(Client& client, uint32_t events) {
        epoll_event event{.events = events, .data = {.u64 = Slot(client)}};
        epoll_ctl(epoll_, EPOLL_CTL_MOD, client.socket, &event);
    }

    void Fail(Client& client, Clock::time_point now) {
        ++counts_.refusedConnects;
        Close(client);
        client.due = now + CONNECT_PAUSE;
    }

    void Cut(Client& client) {
        ++counts_.cut;
        Restart(client, Clock::now());
    }

    void Restart(Client& client, Clock::time_point now) {
        Close(client);
        client.due = now;
        Connect(client, now);
    }

    static void Close(Client& client) {
        if (client.socket >= 0) close(client.socket);
        client.socket = -1;
        client.phase = Phase::Waiting;
    }

    uint64_t Slot(const Client& client) const { return static_cast<uint64_t>(&client - clients_.data()); }

    const LoadPlan& plan_;
    const int epoll_;
    std::vector<Client> clients_;
    Clock::duration gap_{0};
    Clock::time_point nextConnect_;
    LoadCounts counts_;
};

}  // namespace

uint64_t LoadCounts::answered() const {
    uint64_t sum = 0;
    for (const auto& [status, count] : statuses) sum += count;
    return sum;
}

LoadCounts& LoadCounts::operator+=(const LoadCounts& other) {
    connects += other.connects;
    refusedConnects += other.refusedConnects;
    cut += other.cut;
    bytesRead += other.bytesRead;
    for (const auto& [status, count] : other.statuses) statuses[status] += count;
    return *this;
}

std::string SourceOf(size_t client, size_t addresses) {
    const size_t address = client % std::max<size_t>(addresses, 1);
    return fmt::format("127.0.{}.{}", address / 250, 2 + address % 250);
}

LoadCounts RunLoad(const LoadPlan& plan) {
    const unsigned threads = std::max(1U, plan.threads);
    std::vector<LoadCounts> counts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        std::vector<size_t> indices;
        for (size_t i = t; i < plan.clients; i += threads) indices.push_back(i);
        workers.emplace_back([&plan, &counts, t, indices = std::move(indices)]() mutable {
            Loop loop(plan, std::move(indices));
            counts[t] = loop.Run();
        });
    }
    const Clock::time_point start = Clock::now();
    LoadCounts all;
    for (unsigned t = 0; t < threads; ++t) {
        workers[t].join();
        all += counts[t];
    }
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return all;
}

}  // namespace gorvex::flood
