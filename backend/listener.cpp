/*
 * Serves HTTP exchanges with one epoll thread and a set of workers. The thread accepts, reads and
 * writes the sockets and takes each connection through its stages: handshake, reading, working,
 * writing, lingering. A whole request goes into `jobs_`; a worker turns it into an answer, puts
 * that into `answers_` and wakes the thread, which sends it. `mutex_` guards those two queues,
 * while connections, peer counts and byte counts belong to the thread alone as long as it runs. A
 * sweep closes connections that are past the deadline of their stage.
 */
#include "backend/listener.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace gorvex::backend {
namespace {

using namespace std::chrono_literals;
using Io = Channel::Io;

constexpr uint64_t LISTENING_ID = 0;
constexpr uint64_t WAKE_ID = 1;
constexpr auto SWEEP_INTERVAL = 100ms;
// This bound and the next keep one busy socket from holding the thread. What is left over is not
// lost, since epoll reports a socket again as long as it has something to take.
constexpr size_t ACCEPTS_AT_ONCE = 256;
constexpr size_t DRAINS_AT_ONCE = 64;
constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

struct Endpoint {
    std::string address;
    int port = 0;
    std::string peer;  // the part of the address that counts as one peer
};

// IPv4 addresses in IPv6 form are read as IPv4, so that both count as the same peer.
Endpoint EndpointOf(const sockaddr_storage& storage) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (storage.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(storage);
        const auto* bytes = address.sin6_addr.s6_addr;
        if (!IN6_IS_ADDR_V4MAPPED(&address.sin6_addr)) {
            inet_ntop(AF_INET6, &address.sin6_addr, text.data(), text.size());
            // The first eight bytes are the /64, so all hosts of one such network share a count.
            // The leading "6" or "4" keeps the keys of the two families apart. Keys are raw bytes,
            // not text to print.
            return {text.data(), ntohs(address.sin6_port), std::string("6", 1) + std::string(bytes, bytes + 8)};
        }
        in_addr v4{};
        std::memcpy(&v4, bytes + 12, sizeof v4);
        inet_ntop(AF_INET, &v4, text.data(), text.size());
        return {text.data(), ntohs(address.sin6_port), "4" + std::string(bytes + 12, bytes + 16)};
    }
    const auto& address = reinterpret_cast<const sockaddr_in&>(storage);
    inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    const auto* bytes = reinterpret_cast<const char*>(&address.sin_addr);
    return {text.data(), ntohs(address.sin_port), "4" + std::string(bytes, bytes + 4)};
}

Endpoint LocalEndpointOf(int socket) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &size);
    return EndpointOf(storage);
}

// Allowed until then: a time for the head, and a rate for what follows it.
Listener::Clock::time_point DeadlineOf(Listener::Clock::time_point since, size_t moved) {
    // Divided as doubles so that part of a second counts: moving half of MIN_RATE earns 0.5 s,
    // three times MIN_RATE earns 3 s, each on top of the grace.
    const auto earned = std::chrono::duration_cast<Listener::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(moved) / Listener::MIN_RATE));
    return since + Listener::RATE_GRACE + earned;
}

}  // namespace

Listener::Listener(const std::string& address, int port, const TlsContext* tls, size_t workerCount, Answerer answerer)
    : tls_(tls), answerer_(std::move(answerer)) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    try {
        Bind(address, port);
    } catch (...) {
        // The destructor does not run when the constructor throws, so these two are closed here.
        close(epoll_);
        close(wake_);
        throw;
    }
    for (const auto& [id, socket] : {std::pair{LISTENING_ID, listening_}, std::pair{WAKE_ID, wake_}}) {
        epoll_event event = {.events = EPOLLIN, .data = {.u64 = id}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
    }
    workerCount_ = workerCount;
}

// The socket listens since the constructor, so clients who connect before this call wait in the
// kernel's queue. Call it once: assigning to `thread_` while it runs would terminate the program.
void Listener::Start() {
    for (size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
    thread_ = std::thread([this] { Run(); });
}

Listener::~Listener() {
    {
        const std::scoped_lock lock(mutex_);
        // Set under the lock, or a worker that has just found nothing to do could start waiting
        // after the notify and sleep on.
        isStopping_ = true;
    }
    Wake();
    jobAdded_.notify_all();
    // Both kinds of thread end before the connections and descriptors they use go. Jobs still
    // queued get no answer, while an answerer that is running is waited for.
    if (thread_.joinable()) thread_.join();
    for (std::thread& worker : workers_) worker.join();
    connections_.clear();
    close(listening_);
    close(wake_);
    close(epoll_);
}

void Listener::Bind(const std::string& address, int port) {
    const addrinfo hints = {
        .ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (const addrinfo* candidate = found; candidate != nullptr && listening_ < 0;
             candidate = candidate->ai_next) {
            const int socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (socket < 0) continue;
            const int on = 1;
            const int off = 0;
            // Not SO_REUSEPORT: two servers must not share one port.
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            // Lets an IPv6 socket take IPv4 clients too; they arrive with mapped addresses, which
            // EndpointOf turns back.
            if (candidate->ai_family == AF_INET6) setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
            if (bind(socket, candidate->ai_addr, candidate->ai_addrlen) == 0 && listen(socket, SOMAXCONN) == 0) {
                listening_ = socket;
            } else {
                close(socket);
            }
        }
        freeaddrinfo(found);
    }
    if (listening_ < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}.", address, port));
    port_ = LocalEndpointOf(listening_).port;
}

void Listener::Wake() const {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
}

void Listener::Run() {
    // A client that has gone makes a write under TLS raise this; here it only fails the write.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::array<epoll_event, 256> events{};
    lastSweep_ = Clock::now();
    while (!isStopping_) {
        // With nobody connected there is nothing to sweep: sleep until a client or a stop, so that an idle game whose
        // back end runs inside it costs nothing.
        const bool hasWork = !connections_.empty() || !isAccepting_;
        const int timeout =
            hasWork ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(SWEEP_INTERVAL).count())
                    : -1;
        const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
        for (int i = 0; i < count; ++i) {
            // An id whose connection was closed by an earlier event of this batch is not found
            // below and is skipped.
            const uint64_t id = events[i].data.u64;
            if (id == LISTENING_ID) {
                Accept();
            } else if (id == WAKE_ID) {
                uint64_t ignored = 0;
                // One read resets the counter, however many wakes it has added up. It comes before
                // taking the answers: an answer queued later then raises a new event, whereas the
                // other order could wipe out its wake.
                [[maybe_unused]] const ssize_t read = ::read(wake_, &ignored, sizeof ignored);
                TakeAnswers();
            } else if (const auto found = connections_.find(id); found != connections_.end()) {
                Connection& connection = found->second;
                // It has no interest while its request is with a worker, yet still hears of a hang-up.
                if (connection.stage == Stage::Working) {
                    Close(id);
                } else {
                    Serve(id, connection);
                }
            }
        }
        const Clock::time_point now = Clock::now();
        if (now - lastSweep_ >= SWEEP_INTERVAL) Sweep(now);
    }
}

void Listener::Accept() {
    for (size_t i = 0; i < ACCEPTS_AT_ONCE; ++i) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int socket =
            accept4(listening_, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            // Out of descriptors: wait for the sweep instead of hearing of the same connection over and over.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Set while the listening socket has no interest. It also gives epoll_wait a
                // timeout, so that Sweep runs and turns accepting on again even with nobody
                // connected.
                isAccepting_ = false;
                epoll_event event = {.events = 0, .data = {.u64 = LISTENING_ID}};
                epoll_ctl(epoll_, EPOLL_CTL_MOD, listening_, &event);
            }
            if (errno == ECONNABORTED || errno == EINTR) continue;
            return;
        }
        Endpoint peer = EndpointOf(address);
        // This makes an entry of zero for a new peer, so a way out without a connection has to
        // erase it again.
        size_t& count = peers_[peer.peer];
        if (connections_.size() >= MAX_CONNECTIONS || count >= MAX_CONNECTIONS_PER_PEER) {
            if (count == 0) peers_.erase(peer.peer);
            close(socket);
            continue;
        }
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        try {
            Channel channel(socket, tls_);
            // Ids are counted up and not reused as descriptors are, so a late event or answer
            // cannot reach a newer connection. Adding WAKE_ID keeps them clear of the two fixed
            // ids.
            const uint64_t id = ++lastId_ + WAKE_ID;
            ++count;
            Connection& connection = connections_
                                         .emplace(id, Connection{.channel = std::move(channel),
                                                                 .peer = std::move(peer.peer),
                                                                 .peerAddress = std::move(peer.address),
                                                                 .peerPort = peer.port,
                                                                 .since = Clock::now()})
                                         .first->second;
            connection.events = EPOLLIN;
            epoll_event event = {.events = EPOLLIN, .data = {.u64 = id}};
            epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
        } catch (const std::runtime_error&) {
            if (count == 0) peers_.erase(peer.peer);
        }
    }
}

// Takes the connection as far as its socket allows in one call, each stage falling through to the
// next. Await may close it at the end, so the reference must not be used after this returns.
void Listener::Serve(uint64_t id, Connection& connection) {
    Io io = Io::Done;
    if (connection.stage == Stage::Handshake) {
        io = connection.channel.Handshake();
        // `since` is not reset, so handshake and head share one HEAD_TIME.
        if (io == Io::Done) connection.stage = Stage::Reading;
    }
    if (connection.stage == Stage::Reading) {
        // What a client waits for while it holds its body back.
        if (connection.sent < connection.out.size()) io = Flush(connection);
        if (io != Io::Closed) io = Gather(id, connection);
        // Dispatch has already set what epoll watches; Await would take the Done for an end and
        // close the connection.
        if (connection.stage == Stage::Working) return;
    }
    if (connection.stage == Stage::Writing) {
        io = Flush(connection);
        if (io == Io::Done) {
            // Closing while the client still sends can make TCP reset the connection and lose the
            // tail of the answer, so only the writing side ends here and what still comes in is
            // drained.
            connection.channel.EndWriting();
            connection.stage = Stage::Lingering;
            connection.since = Clock::now();
        }
    }
    if (connection.stage == Stage::Lingering) {
        io = Io::Done;
        for (size_t i = 0; i < DRAINS_AT_ONCE && io == Io::Done; ++i) io = connection.channel.Drain();
    }
    Await(id, connection, io);
}

Channel::Io Listener::Gather(uint64_t id, Connection& connection) {
    std::array<char, 16384> buffer{};
    for (;;) {
        size_t received = 0;
        const Io io = connection.channel.Read(buffer.data(), buffer.size(), received);
        if (io != Io::Done) return io;
        // `gathered_` adds up the requests being read on all connections, so that many slow
        // uploads cannot fill the memory together. The chunk that would pass the limit is not yet
        // counted, so Close takes off just what was added.
        if (gathered_ + received > MAX_GATHERED) return Io::Closed;
        gathered_ += received;
        connection.gathered += received;
        const bool hadHead = connection.request.hasHead();
        const bool isWhole = connection.request.Add({buffer.data(), received});
        if (!hadHead && connection.request.hasHead()) {
            connection.since = Clock::now();
            if (connection.request.wantsContinue() && !isWhole) {
                connection.out = CONTINUE;
                // A write that cannot finish yet is no failure: the unsent rest stays in `out`,
                // and Serve goes on with it.
                if (Flush(connection) == Io::Closed) return Io::Closed;
            }
        }
        if (isWhole) {
            Dispatch(id, connection);
            return Io::Done;
        }
    }
}

Channel::Io Listener::Flush(Connection& connection) {
    while (connection.sent < connection.out.size()) {
        size_t sent = 0;
        const Io io = connection.channel.Write(connection.out.data() + connection.sent,
                                               connection.out.size() - connection.sent, sent);
        if (io != Io::Done) return io;
        connection.sent += sent;
    }
    return Io::Done;
}

void Listener::Await(uint64_t id, Connection& connection, Io io) {
    // Done is a reason to stay only while lingering, where it means that the bound on drains was
    // used up.
    if (io == Io::Closed || (io == Io::Done && connection.stage != Stage::Lingering)) return Close(id);
    // TLS may need to write before it can read on, or the reverse, so the event follows what the
    // channel asks for and not the stage.
    uint32_t events = io == Io::WantWrite ? EPOLLOUT : EPOLLIN;
    // Waiting to read more of the request while the leave to send it has not all gone.
    if (connection.stage == Stage::Reading && connection.sent < connection.out.size()) events |= EPOLLOUT;
    Watch(id, connection, events);
}

void Listener::Watch(uint64_t id, Connection& connection, uint32_t events) {
    if (connection.events == events) return;
    connection.events = events;
    epoll_event event = {.events = events, .data = {.u64 = id}};
    epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.channel.socket(), &event);
}

void Listener::Dispatch(uint64_t id, Connection& connection) {
    // Zeroed with the exchange, so that Close does not subtract the same bytes again.
    gathered_ -= std::exchange(connection.gathered, 0);
    connection.stage = Stage::Working;
    // epoll reports waiting input again and again, so without this a client that sends more would
    // keep the thread spinning while the worker is busy.
    Watch(id, connection, 0);
    const Endpoint local = LocalEndpointOf(connection.channel.socket());
    // The job holds its own values, since the thread may close the connection while a worker is
    // still at it.
    Job job = {.id = id,
               .exchange = {.request = connection.request.Take(),
                            .peerAddress = connection.peerAddress,
                            .peerPort = connection.peerPort,
                            .localAddress = local.address,
                            .localPort = local.port}};
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    jobAdded_.notify_one();
}

void Listener::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            jobAdded_.wait(lock, [this] { return isStopping_ || !jobs_.empty(); });
            if (isStopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string answer;
        try {
            // Runs without the lock and in several workers at once, so the answerer must bear
            // concurrent calls.
            answer = answerer_(job.exchange);
        } catch (const std::exception&) {
            answer = "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        }
        {
            const std::scoped_lock lock(mutex_);
            answers_.emplace_back(job.id, std::move(answer));
        }
        Wake();
    }
}

void Listener::TakeAnswers() {
    std::vector<std::pair<uint64_t, std::string>> answers;
    {
        const std::scoped_lock lock(mutex_);
        answers.swap(answers_);
    }
    for (auto& [id, answer] : answers) {
        const auto found = connections_.find(id);
        if (found == connections_.end()) continue;
        Connection& connection = found->second;
        // Any leave to send the body that is still on its way goes first.
        connection.out.erase(0, connection.sent);
        // With 10 of the 25 bytes of CONTINUE sent, the erase leaves 15 and the answer follows
        // them; counting starts anew at 0.
        connection.sent = 0;
        connection.out.append(answer);
        connection.stage = Stage::Writing;
        connection.since = Clock::now();
        Serve(id, connection);
    }
}

void Listener::Sweep(Clock::time_point now) {
    lastSweep_ = now;
    if (!isAccepting_) {
        isAccepting_ = true;
        epoll_event event = {.events = EPOLLIN, .data = {.u64 = LISTENING_ID}};
        epoll_ctl(epoll_, EPOLL_CTL_MOD, listening_, &event);
    }
    // Collected first, because Close erases from the map that the loop walks.
    std::vector<uint64_t> late;
    for (const auto& [id, connection] : connections_) {
        Clock::time_point deadline = Clock::time_point::max();
        switch (connection.stage) {
            case Stage::Handshake: deadline = connection.since + HEAD_TIME; break;
            case Stage::Reading:
                deadline = connection.request.hasHead() ? DeadlineOf(connection.since, connection.request.bodySize())
                                                        : connection.since + HEAD_TIME;
                break;
            case Stage::Working: break;
            case Stage::Writing: deadline = DeadlineOf(connection.since, connection.sent); break;
            case Stage::Lingering: deadline = connection.since + LINGER_TIME; break;
        }
        if (now > deadline) late.push_back(id);
    }
    for (const uint64_t id : late) Close(id);
}

void Listener::Close(uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    gathered_ -= connection.gathered;
    // Accept raised this count for the connection, so the entry is there. It goes at zero, which
    // keeps `peers_` from growing with every peer that ever came.
    const auto peer = peers_.find(connection.peer);
    if (--peer->second == 0) peers_.erase(peer);
    epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.channel.socket(), nullptr);
    connections_.erase(found);
}

}  // namespace gorvex::backend
