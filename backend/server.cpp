#include "backend/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/files.h"

namespace gorvex::backend {
namespace {

using Clock = std::chrono::steady_clock;

// Threads that move the bytes; a store never holds up another's connection.
constexpr unsigned THREAD_COUNT = 4;
// Kept free of connections: the database, the assets that are being sent, the library's own and, inside the game,
// everything else that the process opens.
constexpr size_t RESERVED_DESCRIPTORS = 128;
// The connection's whole head, its trailers and what the library needs to read and write, all in one pool.
constexpr size_t CONNECTION_MEMORY = size_t{32} << 10;
// Connections given up for newcomers while the library has yet to close them: a few beyond the limit, well within
// the descriptors kept free.
constexpr size_t EVICTING_AT_ONCE = 32;

bool IsLoopback(const std::string& address) {
    in_addr parsed{};
    return address == "::1" ||
           (inet_pton(AF_INET, address.c_str(), &parsed) == 1 && ntohl(parsed.s_addr) >> 24 == IN_LOOPBACKNET);
}

bool IsWildcard(const std::string& address) {
    in6_addr parsed{};
    return address.empty() || address == "0.0.0.0" ||
           (inet_pton(AF_INET6, address.c_str(), &parsed) == 1 && IN6_IS_ADDR_UNSPECIFIED(&parsed));
}

std::string HostOf(const std::string& address, int port) {
    return address.find(':') == std::string::npos ? fmt::format("{}:{}", address, port)
                                                  : fmt::format("[{}]:{}", address, port);
}

struct Endpoint {
    std::string address;
    int port = 0;
    std::string peer;  // the part of the address that counts as one peer
};

// IPv4 addresses in IPv6 form are read as IPv4, so that both count as the same peer.
Endpoint EndpointOf(const sockaddr* socketAddress) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (socketAddress->sa_family == AF_INET6) {
        const auto& address = *reinterpret_cast<const sockaddr_in6*>(socketAddress);
        const auto* bytes = address.sin6_addr.s6_addr;
        if (!IN6_IS_ADDR_V4MAPPED(&address.sin6_addr)) {
            inet_ntop(AF_INET6, &address.sin6_addr, text.data(), text.size());
            return {text.data(), ntohs(address.sin6_port), std::string("6", 1) + std::string(bytes, bytes + 8)};
        }
        in_addr v4{};
        std::memcpy(&v4, bytes + 12, sizeof v4);
        inet_ntop(AF_INET, &v4, text.data(), text.size());
        return {text.data(), ntohs(address.sin6_port), "4" + std::string(bytes + 12, bytes + 16)};
    }
    const auto& address = *reinterpret_cast<const sockaddr_in*>(socketAddress);
    inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    const auto* bytes = reinterpret_cast<const char*>(&address.sin_addr);
    return {text.data(), ntohs(address.sin_port), "4" + std::string(bytes, bytes + 4)};
}

// The peer as limits name it in the log and in the service: the IPv4 address, or the /64 of an IPv6 one.
std::string PeerText(const sockaddr* socketAddress) {
    const Endpoint endpoint = EndpointOf(socketAddress);
    if (endpoint.peer.front() == '4') return endpoint.address;
    in6_addr prefix{};
    std::memcpy(prefix.s6_addr, endpoint.peer.data() + 1, 8);
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(AF_INET6, &prefix, text.data(), text.size());
    return fmt::format("{}/64", text.data());
}

Endpoint LocalEndpointOf(int socket) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &size);
    return EndpointOf(reinterpret_cast<const sockaddr*>(&storage));
}

// A process starts with the soft limit of its parent, 1,024 on most desktops, and may raise it to the hard one.
size_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<size_t>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

int Listen(const std::string& address, int port) {
    const addrinfo hints = {
        .ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    int listening = -1;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (const addrinfo* candidate = found; candidate != nullptr && listening < 0; candidate = candidate->ai_next) {
            const int socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (socket < 0) continue;
            const int on = 1;
            const int off = 0;
            // Not SO_REUSEPORT: two servers must not share one port.
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            if (candidate->ai_family == AF_INET6) setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
            if (bind(socket, candidate->ai_addr, candidate->ai_addrlen) == 0 && listen(socket, SOMAXCONN) == 0) {
                listening = socket;
            } else {
                close(socket);
            }
        }
        freeaddrinfo(found);
    }
    if (listening < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}.", address, port));
    return listening;
}

// The library hands the path over as it came; it is decoded here, with every byte that it names kept, so that an
// escaped zero cannot end it early.
size_t KeepEscapes(void* /*context*/, MHD_Connection* /*connection*/, char* text) {
    return std::strlen(text);
}

std::string DecodePath(std::string_view path) {
    std::string decoded;
    decoded.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = path.data() + i + 1;
        if (path[i] == '%' && i + 2 < path.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

MHD_Response* ResponseOf(Response& answer) {
    MHD_Response* response = nullptr;
    if (!answer.file.empty()) {
        // Sent from the disk as the client takes it, so that a slow reader holds a descriptor, not the file.
        const int file = open(answer.file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status{};
        if (file >= 0 && fstat(file, &status) == 0) {
            response = MHD_create_response_from_fd(static_cast<size_t>(status.st_size), file);
        }
        if (response == nullptr) {
            if (file >= 0) close(file);
            answer = {.status = Status::ServerError};
        }
    }
    if (response == nullptr) {
        // Handed over, not copied: the library frees it when the last byte has gone.
        auto* body = new std::string(std::move(answer.body));
        response = MHD_create_response_from_buffer_with_free_callback_cls(
            body->size(), body->data(), [](void* text) { delete static_cast<std::string*>(text); }, body);
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    if (answer.retryAfter > 0) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, std::to_string(answer.retryAfter).c_str());
    }
    return response;
}

// A last answer closes the connection once it has gone, so that nothing that follows it is read as a request.
bool Queue(MHD_Connection* connection, Response answer, bool isLast = false) {
    MHD_Response* response = ResponseOf(answer);
    if (isLast) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued == MHD_YES;
}

std::string ValueOf(MHD_Connection* connection, const char* header) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, header);
    return value == nullptr ? std::string() : std::string(value);
}

// A head whose body another reader could frame otherwise: a length beside chunks, lengths that differ, a coding
// other than chunks, a name with blanks before its colon, or a carriage return within a line, which some read as the
// end of that header and others as part of it.
bool IsFramedAmbiguously(MHD_Connection* connection) {
    struct Seen {
        std::vector<std::string> lengths;
        std::vector<std::string> codings;
        bool isOdd = false;
    } seen;
    MHD_get_connection_values_n(
        connection, MHD_HEADER_KIND,
        [](void* context, MHD_ValueKind /*kind*/, const char* key, size_t keySize, const char* value,
           size_t valueSize) {
            auto& found = *static_cast<Seen*>(context);
            const std::string_view name(key, keySize);
            const std::string_view text(value == nullptr ? "" : value, value == nullptr ? 0 : valueSize);
            const auto isBroken = [](std::string_view part) { return part.find('\r') != part.npos; };
            if (name.empty() || name.back() == ' ' || name.back() == '\t' || isBroken(name) || isBroken(text)) {
                found.isOdd = true;
            }
            if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) found.lengths.emplace_back(text);
            if (strcasecmp(key, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0) found.codings.emplace_back(text);
            return MHD_YES;
        },
        &seen);
    const bool isLengthOne =
        std::ranges::all_of(seen.lengths, [&](const auto& length) { return length == seen.lengths[0]; });
    const bool isChunked = seen.codings.size() == 1 && strcasecmp(seen.codings[0].c_str(), "chunked") == 0;
    return seen.isOdd || !isLengthOne || (!seen.codings.empty() && (!isChunked || !seen.lengths.empty()));
}

}  // namespace

// The library frames the requests, keeps the connections and sends the answers; this side counts the peers, gathers
// the bodies under their limits and hands each whole request to the service.
class Server::Front {
public:
    Front(Server& server, const Options& options, int listening, size_t connectionLimit)
        : server_(server), connectionLimit_(connectionLimit) {
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
        std::string certificate;
        std::string key;
        if (!options.certificate.empty()) {
            flags |= MHD_USE_TLS;
            try {
                certificate = Files::ReadText(options.certificate);
                key = Files::ReadText(options.key);
            } catch (const std::exception&) {
                close(listening);
                throw std::runtime_error("The certificate or its key cannot be read.");
            }
        }
        // The library's own limit stands behind this side's, which counts every thread's connections together.
        const auto backstop = static_cast<unsigned>(connectionLimit * THREAD_COUNT);
        std::vector<MHD_OptionItem> items = {
            {MHD_OPTION_LISTEN_SOCKET, listening, nullptr},
            {MHD_OPTION_THREAD_POOL_SIZE, THREAD_COUNT, nullptr},
            {MHD_OPTION_CONNECTION_LIMIT, backstop, nullptr},
            {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(IDLE_TIME.count()), nullptr},
            {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(CONNECTION_MEMORY), nullptr},
            {MHD_OPTION_UNESCAPE_CALLBACK, reinterpret_cast<intptr_t>(&KeepEscapes), nullptr},
            {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Completed), this},
            {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Connected), this},
        };
        if (!certificate.empty()) {
            items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, certificate.data()});
            items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, key.data()});
            items.push_back(
                {MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>("NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2")});
        }
        items.push_back({MHD_OPTION_END, 0, nullptr});
        daemon_ =
            MHD_start_daemon(flags, 0, &Admit, this, &Answer, this, MHD_OPTION_ARRAY, items.data(), MHD_OPTION_END);
        if (daemon_ == nullptr) {
            close(listening);
            throw std::runtime_error(options.certificate.empty() ? "The server cannot start."
                                                                 : "The certificate or its key cannot be read.");
        }

        worker_ = std::thread([this] { Work(); });
    }

    // The worker answers what it has been given first: the library must not stop with a connection put aside.
    ~Front() {
        {
            const std::scoped_lock lock(jobsMutex_);
            isStopping_ = true;
        }
        jobAdded_.notify_all();
        worker_.join();
        MHD_stop_daemon(daemon_);
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

private:
    // What one request has gathered so far.
    struct Exchange {
        std::string body;
        Clock::time_point since = Clock::now();
        size_t borrowed = 0;             // of the shared budget
        std::optional<Response> answer;  // from a worker
    };

    struct Job {
        MHD_Connection* connection = nullptr;
        Exchange* exchange = nullptr;
        Request request;
    };

    // An open connection, and since when it has brought nothing while the next move is its own: in its TLS
    // handshake, its head or its body, or between requests. Unset while it is answered.
    struct Place {
        int socket = -1;
        std::string peer;
        std::optional<Clock::time_point> waitingSince = Clock::now();
        bool isEvicted = false;
    };

    static MHD_Result Admit(void* self, const sockaddr* address, socklen_t /*size*/) {
        return static_cast<Front*>(self)->Take(EndpointOf(address).peer) ? MHD_YES : MHD_NO;
    }

    // Counts the connection at once, so that two threads that accept together cannot both take the last place.
    bool Take(const std::string& peer) {
        const std::scoped_lock lock(mutex_);
        size_t& count = peers_[peer];
        if (count >= MAX_CONNECTIONS_PER_PEER || (connections_ - evicted_ >= connectionLimit_ && !Evict())) {
            if (count == 0) peers_.erase(peer);
            return false;
        }
        ++count;
        ++connections_;
        return true;
    }

    // When all places are taken, the connection that has kept the server waiting longest gives its place up: clients
    // from many addresses that send their heads a byte at a time, or stop after a head, would otherwise keep every
    // other out. An ordinary request comes at once, so its connection is never the one that has been waited for
    // longest; one that is being answered is never given up. Those given up count until the library has closed
    // them, at most a few beyond the limit.
    bool Evict() {
        if (evicted_ >= EVICTING_AT_ONCE) return false;
        Place* oldest = nullptr;
        for (auto& [connection, place] : places_) {
            if (place.waitingSince && !place.isEvicted &&
                (oldest == nullptr || place.waitingSince < oldest->waitingSince)) {
                oldest = &place;
            }
        }
        if (oldest == nullptr) return false;
        // Only shut: the library closes the descriptor once it sees the connection end, and never twice.
        shutdown(oldest->socket, SHUT_RDWR);
        oldest->isEvicted = true;
        ++evicted_;
        return true;
    }

    static void Connected(void* self, MHD_Connection* connection, void** /*context*/,
                          MHD_ConnectionNotificationCode code) {
        auto& front = *static_cast<Front*>(self);
        const std::scoped_lock lock(front.mutex_);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const auto* address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            front.places_[connection] = {.socket = socket->connect_fd, .peer = EndpointOf(address->client_addr).peer};
            return;
        }
        // Told before the library closes the descriptor, so that no other connection can have it yet.
        const auto place = front.places_.find(connection);
        if (place == front.places_.end()) return;
        --front.connections_;
        front.evicted_ -= place->second.isEvicted;
        const auto peer = front.peers_.find(place->second.peer);
        if (peer != front.peers_.end() && --peer->second == 0) front.peers_.erase(peer);
        front.places_.erase(place);
    }

    void MarkWaiting(MHD_Connection* connection, bool isWaiting) {
        const std::scoped_lock lock(mutex_);
        const auto place = places_.find(connection);
        if (place == places_.end()) return;
        place->second.waitingSince = isWaiting ? std::optional(Clock::now()) : std::nullopt;
    }

    static void Completed(void* self, MHD_Connection* connection, void** context, MHD_RequestTerminationCode /*code*/) {
        const auto* exchange = static_cast<Exchange*>(*context);
        if (exchange == nullptr) return;
        static_cast<Front*>(self)->MarkWaiting(connection, true);
        static_cast<Front*>(self)->gathered_ -= exchange->borrowed;
        delete exchange;
        *context = nullptr;
    }

    static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* data, size_t* size, void** context) {
        auto*& exchange = reinterpret_cast<Exchange*&>(*context);
        Front& front = *static_cast<Front*>(self);
        if (exchange == nullptr) {
            exchange = new Exchange;
            front.MarkWaiting(connection, true);
            return front.Begin(connection, method) ? MHD_YES : MHD_NO;
        }
        if (*size > 0) {
            front.MarkWaiting(connection, true);
            const bool isKept = front.Gather(*exchange, std::string_view(data, *size));
            *size = 0;
            return isKept ? MHD_YES : MHD_NO;
        }
        front.MarkWaiting(connection, false);
        if (exchange->answer) return Queue(connection, std::move(*exchange->answer)) ? MHD_YES : MHD_NO;
        Request request = front.RequestOf(connection, *exchange, url, method);
        // What only reads is answered at once; a store waits for the database, so a worker takes it, and the
        // connection is put aside until its answer is there.
        if (request.method == MHD_HTTP_METHOD_POST) {
            std::unique_lock lock(front.jobsMutex_);
            if (!front.isStopping_) {
                MHD_suspend_connection(connection);
                front.jobs_.push_back({.connection = connection, .exchange = exchange, .request = std::move(request)});
                lock.unlock();
                front.jobAdded_.notify_one();
                return MHD_YES;
            }
        }
        return Queue(connection, front.server_.service().Handle(request)) ? MHD_YES : MHD_NO;
    }

    void Work() {
        std::unique_lock lock(jobsMutex_);
        for (;;) {
            jobAdded_.wait(lock, [this] { return isStopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job.exchange->answer = server_.service().Handle(job.request);
            MHD_resume_connection(job.connection);
            lock.lock();
        }
    }

    // Refuses at once what the head already shows to be unfit; the library then closes the connection.
    bool Begin(MHD_Connection* connection, std::string_view method) {
        if (IsFramedAmbiguously(connection)) return Queue(connection, {.status = Status::BadRequest}, true);
        if (method != MHD_HTTP_METHOD_POST) return true;
        const std::string length = ValueOf(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
        uint64_t declared = 0;
        std::from_chars(length.data(), length.data() + length.size(), declared);
        if (declared > MAX_BODY_SIZE) return Queue(connection, {.status = Status::TooLarge});
        // Bodies are taken as they come: a compressed one would be read by nothing.
        const std::string encoding = ValueOf(connection, MHD_HTTP_HEADER_CONTENT_ENCODING);
        if (!encoding.empty() && encoding != "identity") return Queue(connection, {.status = Status::UnsupportedMedia});
        return true;
    }

    // False closes the connection without an answer: the library sends none while a body is still on its way.
    bool Gather(Exchange& exchange, std::string_view bytes) {
        const auto elapsed = Clock::now() - exchange.since;
        const auto earned = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(exchange.body.size()) / MIN_BODY_RATE));
        if (elapsed > BODY_GRACE + earned) return false;
        if (exchange.body.size() + bytes.size() > MAX_BODY_SIZE) return false;
        const size_t size = exchange.body.size() + bytes.size();
        if (size > SMALL_BODY_SIZE) {
            const size_t wanted = size - SMALL_BODY_SIZE - exchange.borrowed;
            if (gathered_.fetch_add(wanted) + wanted > MAX_GATHERED) {
                gathered_ -= wanted;
                return false;
            }
            exchange.borrowed += wanted;
        }
        exchange.body.append(bytes);
        return true;
    }

    Request RequestOf(MHD_Connection* connection, Exchange& exchange, const char* url, const char* method) const {
        const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const Endpoint local = LocalEndpointOf(info->connect_fd);
        const auto* client = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        return {.method = method,
                .path = DecodePath(url),
                .body = std::move(exchange.body),
                .origin = server_.OriginOf(local.address, local.port),
                .peer = PeerText(client->client_addr)};
    }

    Server& server_;
    const size_t connectionLimit_;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<size_t> gathered_ = 0;
    std::mutex mutex_;  // guards what follows
    size_t connections_ = 0;
    std::map<std::string, size_t> peers_;
    std::map<MHD_Connection*, Place> places_;
    size_t evicted_ = 0;  // of the connections, those given up and not yet closed

    std::mutex jobsMutex_;  // guards what follows
    std::condition_variable jobAdded_;
    std::deque<Job> jobs_;
    bool isStopping_ = false;

    // One, which answers the stores in the order in which they came. The service answers one at a time anyway, and
    // workers that waited for it together would let those who send store after store go first again and again.
    std::thread worker_;
};

Server::Server(const Options& options) : service_(options) {
    if (options.certificate.empty() && options.key.empty()) {
        if (!IsLoopback(options.address)) {
            throw std::runtime_error(fmt::format("Listening on {} needs a certificate and its key.", options.address));
        }
    } else {
        scheme_ = "https";
    }

    const size_t descriptors = RaiseDescriptorLimit();
    connectionLimit_ = std::min(
        MAX_CONNECTIONS, descriptors > 2 * RESERVED_DESCRIPTORS ? descriptors - RESERVED_DESCRIPTORS : descriptors / 2);
    const int listening = Listen(options.address, options.port);
    port_ = LocalEndpointOf(listening).port;
    isWildcard_ = IsWildcard(options.address);
    isConfigured_ = !options.url.empty();
    url_ = isConfigured_ ? options.url.substr(0, options.url.find_last_not_of('/') + 1)
                         : fmt::format("{}://{}", scheme_, HostOf(options.address, port_));
    front_ = std::make_unique<Front>(*this, options, listening, connectionLimit_);
}

Server::~Server() = default;

// Never from the request: a client could name any host there and have it handed on to others.
std::string Server::OriginOf(const std::string& localAddress, int localPort) const {
    if (isConfigured_ || !isWildcard_) return url_;
    return fmt::format("{}://{}", scheme_, HostOf(localAddress, localPort));
}

}  // namespace gorvex::backend
