#include "backend/server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "backend/admission.h"
#include "backend/body_budget.h"
#include "backend/framing.h"
#include "backend/shared_files.h"
#include "backend/store_queue.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

using Clock = std::chrono::steady_clock;

// Threads that move the bytes; a store never holds up another's connection.
constexpr unsigned THREAD_COUNT = 4;
// Kept free of connections and the files that they send: the database, the library's own and, inside the game,
// everything else that the process opens.
constexpr size_t RESERVED_DESCRIPTORS = 128;
// The connection's whole head, its trailers and what the library needs to read and write, all in one pool.
constexpr size_t CONNECTION_MEMORY = size_t{32} << 10;
// Connections given up for newcomers while the library has yet to close them: enough for thousands of reconnects a
// second, and within the descriptors kept free.
constexpr size_t EVICTING_AT_ONCE = 96;
// Seconds after which a store refused for its turn may come again.
constexpr int STORE_RETRY_SECONDS = 2;
// The library's own complaints, such as refused connections, reach the log at most this often.
constexpr auto LIBRARY_LOG_GAP = std::chrono::minutes(1);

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

Endpoint LocalEndpointOf(int socket) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &size);
    return EndpointOf(reinterpret_cast<const sockaddr*>(&storage));
}

// The descriptors that the process may open now; the program raises the limit where it may.
size_t DescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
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

MHD_Response* ResponseOf(Response& answer, SharedFiles& files) {
    MHD_Response* response = nullptr;
    if (!answer.file.empty()) {
        response = files.ResponseOf(answer.file);
        if (response == nullptr) answer = {.status = Status::ServerError};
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

std::string ValueOf(MHD_Connection* connection, const char* header) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, header);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<HeaderLine> HeadOf(MHD_Connection* connection) {
    std::vector<HeaderLine> head;
    MHD_get_connection_values_n(
        connection, MHD_HEADER_KIND,
        [](void* context, MHD_ValueKind /*kind*/, const char* key, size_t keySize, const char* value,
           size_t valueSize) {
            static_cast<std::vector<HeaderLine>*>(context)->push_back(
                {.name = std::string(key, keySize), .value = value == nullptr ? "" : std::string(value, valueSize)});
            return MHD_YES;
        },
        &head);
    return head;
}

// A line for each refused connection would let clients fill the log, so one a minute stands for the rest.
void LogLibrary(void* /*context*/, const char* format, va_list arguments) {
    static std::mutex mutex;
    static std::optional<Clock::time_point> last;
    static size_t unsaid = 0;
    const std::scoped_lock lock(mutex);
    if (last && Clock::now() - *last < LIBRARY_LOG_GAP) {
        ++unsaid;
        return;
    }
    std::array<char, 512> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    std::string line = text.data();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::Warning(unsaid == 0 ? fmt::format("Server: {}", line)
                             : fmt::format("Server: {} ({} more since the last)", line, unsaid));
    last = Clock::now();
    unsaid = 0;
}

}  // namespace

// The library frames the requests, keeps the connections and sends the answers; this side admits the connections,
// gathers the bodies under their budget and hands each whole request to the service, a store in its turn.
class Server::Front {
public:
    Front(Server& server, const Options& options, const FrontLimits& limits, int listening, size_t connectionLimit)
        : server_(server),
          admission_(
              {.places = connectionLimit, .perPeer = MAX_CONNECTIONS_PER_PEER, .evictingAtOnce = EVICTING_AT_ONCE},
              [this](Admission::Connection connection, int socket) { GiveUp(connection, socket); }),
          files_([this] { admission_.OpenFile(); }, [this] { admission_.CloseFile(); }),
          budget_(limits.gathered, limits.keptForSmall, SMALL_BODY_SIZE),
          stores_({.perPeer = MAX_STORES_WAITING_PER_PEER, .wait = limits.storeWait}) {
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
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
        // The library's own limits stand behind this side's: its count in all is per thread, and it counts an IPv6
        // address whole where this side counts its /64. Both refuse before a connection is made, so neither can
        // hold a place of this side's.
        const auto backstop = static_cast<unsigned>(connectionLimit * THREAD_COUNT);
        std::vector<MHD_OptionItem> items = {
            // First, so that the library says nothing anywhere else.
            {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&LogLibrary), nullptr},
            {MHD_OPTION_LISTEN_SOCKET, listening, nullptr},
            {MHD_OPTION_THREAD_POOL_SIZE, THREAD_COUNT, nullptr},
            {MHD_OPTION_CONNECTION_LIMIT, backstop, nullptr},
            {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(MAX_CONNECTIONS_PER_PEER), nullptr},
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
            const std::scoped_lock lock(storesMutex_);
            isStopping_ = true;
        }
        storeAdded_.notify_all();
        worker_.join();
        MHD_stop_daemon(daemon_);
    }
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    FrontCounts counts() const {
        const Admission::Counts admitted = admission_.counts();
        size_t waiting = 0;
        {
            const std::scoped_lock lock(storesMutex_);
            waiting = stores_.size();
        }
        return {.connections = admitted.connections,
                .waiting = admitted.waiting,
                .openFiles = admitted.openFiles,
                .evicting = admitted.evicting,
                .evictions = admitted.evictions,
                .storesWaiting = waiting,
                .bodyBytes = budget_.lent()};
    }

private:
    // What one request has gathered so far.
    struct Exchange {
        std::string body;
        Clock::time_point since = Clock::now();
        size_t borrowed = 0;             // of the shared budget, until the exchange ends
        std::optional<Response> answer;  // from the worker
    };

    struct Store {
        Exchange* exchange = nullptr;
        Request request;
    };

    static MHD_Result Admit(void* self, const sockaddr* address, socklen_t /*size*/) {
        return static_cast<Front*>(self)->admission_.MayEnter(EndpointOf(address).peer) ? MHD_YES : MHD_NO;
    }

    // Told before the library closes the descriptor, so that no other connection can have it yet; every connection
    // that is told started is told closed.
    static void Connected(void* self, MHD_Connection* connection, void** /*context*/,
                          MHD_ConnectionNotificationCode code) {
        Admission& admission = static_cast<Front*>(self)->admission_;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const auto* address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            admission.Start(connection, socket->connect_fd, EndpointOf(address->client_addr).peer);
        } else {
            admission.End(connection);
        }
    }

    // Under the admission's lock. A store that waits its turn is refused, so that its connection ends as soon as
    // it is resumed.
    void GiveUp(Admission::Connection connection, int socket) {
        shutdown(socket, SHUT_RDWR);
        const std::scoped_lock lock(storesMutex_);
        if (stores_.Withdraw(connection)) Refuse(connection);
    }

    // Under the stores' lock: answers a store without storing it.
    void Refuse(StoreQueue::Ticket ticket) {
        auto* connection = const_cast<MHD_Connection*>(static_cast<const MHD_Connection*>(ticket));
        const auto store = waiting_.find(connection);
        store->second.exchange->answer =
            Response{.status = Status::Unavailable, .body = "busy", .retryAfter = STORE_RETRY_SECONDS};
        waiting_.erase(store);
        MHD_resume_connection(connection);
    }

    static void Completed(void* self, MHD_Connection* connection, void** context, MHD_RequestTerminationCode /*code*/) {
        auto* exchange = static_cast<Exchange*>(*context);
        if (exchange == nullptr) return;
        Front& front = *static_cast<Front*>(self);
        front.admission_.MarkWaiting(connection, true);
        front.budget_.Return(exchange->borrowed);
        delete exchange;
        *context = nullptr;
    }

    // A last answer closes the connection once it has gone, so that nothing that follows it is read as a request.
    MHD_Result Queue(MHD_Connection* connection, Response answer, bool isLast = false) {
        MHD_Response* response = ResponseOf(answer, files_);
        if (isLast) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        MHD_destroy_response(response);
        return queued;
    }

    static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char* method,
                             const char* /*version*/, const char* data, size_t* size, void** context) {
        auto*& exchange = reinterpret_cast<Exchange*&>(*context);
        Front& front = *static_cast<Front*>(self);
        if (exchange == nullptr) {
            exchange = new Exchange;
            front.admission_.MarkWaiting(connection, true);
            return front.Begin(connection, method);
        }
        if (*size > 0) {
            front.admission_.MarkWaiting(connection, true);
            const bool isKept = front.Gather(*exchange, std::string_view(data, *size));
            *size = 0;
            return isKept ? MHD_YES : MHD_NO;
        }
        front.admission_.MarkWaiting(connection, false);
        if (exchange->answer) return front.Queue(connection, std::move(*exchange->answer));
        Request request = front.RequestOf(connection, *exchange, url, method);
        // What only reads is answered at once; a store waits for the database, so the worker takes it in its turn,
        // and the connection is put aside meanwhile, waiting, though given up after those that wait on their client.
        if (request.method == MHD_HTTP_METHOD_POST) {
            front.admission_.MarkQueued(connection);
            std::unique_lock lock(front.storesMutex_);
            if (!front.isStopping_) {
                if (front.stores_.Add(connection, request.peer, Clock::now(), request.body.size())) {
                    MHD_suspend_connection(connection);
                    front.waiting_[connection] = {.exchange = exchange, .request = std::move(request)};
                    lock.unlock();
                    front.storeAdded_.notify_one();
                    return MHD_YES;
                }
                lock.unlock();
                front.admission_.MarkWaiting(connection, false);
                return front.Queue(
                    connection, {.status = Status::TooManyRequests, .body = "busy", .retryAfter = STORE_RETRY_SECONDS});
            }
            lock.unlock();
            front.admission_.MarkWaiting(connection, false);
        }
        return front.Queue(connection, front.server_.service().Handle(request));
    }

    // One, which answers the stores one at a time as the database does, peers in turn: workers that waited for it
    // together would let those who send store after store go first again and again.
    void Work() {
        std::unique_lock lock(storesMutex_);
        for (;;) {
            storeAdded_.wait(lock, [this] { return isStopping_ || stores_.size() > 0; });
            if (isStopping_ && stores_.size() == 0) return;
            std::vector<StoreQueue::Ticket> expired;
            const auto next = stores_.Next(Clock::now(), expired);
            for (const StoreQueue::Ticket ticket : expired) Refuse(ticket);
            if (!next) continue;
            auto* connection = const_cast<MHD_Connection*>(static_cast<const MHD_Connection*>(*next));
            const auto found = waiting_.find(connection);
            Store store = std::move(found->second);
            waiting_.erase(found);
            lock.unlock();
            admission_.MarkWaiting(connection, false);
            store.exchange->answer = server_.service().Handle(store.request);
            MHD_resume_connection(connection);
            lock.lock();
        }
    }

    // Refuses at once what the head already shows to be unfit; the library then closes the connection.
    MHD_Result Begin(MHD_Connection* connection, std::string_view method) {
        if (IsFramedAmbiguously(HeadOf(connection))) return Queue(connection, {.status = Status::BadRequest}, true);
        const auto refusal = RefusalOf(method, ValueOf(connection, MHD_HTTP_HEADER_CONTENT_LENGTH),
                                       ValueOf(connection, MHD_HTTP_HEADER_CONTENT_ENCODING));
        return refusal ? Queue(connection, {.status = *refusal}) : MHD_YES;
    }

    // False closes the connection without an answer: the library sends none while a body is still on its way.
    bool Gather(Exchange& exchange, std::string_view bytes) {
        if (IsTooSlow(Clock::now() - exchange.since, exchange.body.size(), MIN_BODY_RATE, BODY_GRACE)) return false;
        const size_t size = exchange.body.size() + bytes.size();
        if (size > MAX_BODY_SIZE || !budget_.Grow(exchange.borrowed, size)) return false;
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
                .peer = EndpointOf(client->client_addr).peerText};
    }

    Server& server_;
    Admission admission_;
    SharedFiles files_;
    BodyBudget budget_;
    MHD_Daemon* daemon_ = nullptr;

    mutable std::mutex storesMutex_;  // guards what follows; taken after the admission's lock, never before
    std::condition_variable storeAdded_;
    StoreQueue stores_;
    std::map<MHD_Connection*, Store> waiting_;
    bool isStopping_ = false;

    std::thread worker_;
};

Server::Server(const Options& options, const FrontLimits& limits) : service_(options) {
    if (options.certificate.empty() && options.key.empty()) {
        if (!IsLoopback(options.address)) {
            throw std::runtime_error(fmt::format("Listening on {} needs a certificate and its key.", options.address));
        }
    } else {
        scheme_ = "https";
    }

    const size_t descriptors = DescriptorLimit();
    connectionLimit_ = std::min(
        MAX_CONNECTIONS, descriptors > 2 * RESERVED_DESCRIPTORS ? descriptors - RESERVED_DESCRIPTORS : descriptors / 2);
    const int listening = Listen(options.address, options.port);
    port_ = LocalEndpointOf(listening).port;
    isWildcard_ = IsWildcard(options.address);
    isConfigured_ = !options.url.empty();
    url_ = isConfigured_ ? options.url.substr(0, options.url.find_last_not_of('/') + 1)
                         : fmt::format("{}://{}", scheme_, HostOf(options.address, port_));
    front_ = std::make_unique<Front>(*this, options, limits, listening, connectionLimit_);
}

Server::~Server() = default;

FrontCounts Server::counts() const {
    return front_->counts();
}

// Never from the request: a client could name any host there and have it handed on to others.
std::string Server::OriginOf(const std::string& localAddress, int localPort) const {
    if (isConfigured_ || !isWildcard_) return url_;
    return fmt::format("{}://{}", scheme_, HostOf(localAddress, localPort));
}

}  // namespace gorvex::backend
