// Many clients on kept connections, spread over loopback source addresses, each sending without a pause.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace gorvex::flood {

using Clock = std::chrono::steady_clock;

enum class Kind {
    Pictures,    // picture stores of about 48 KB, each for a new player
    Stores,      // the smallest store, each client for a player of its own
    Times,       // GET /time
    Readers,     // a bundle, read 64 KiB a second through a small receive buffer
    Reconnects,  // GET /time on a new connection, kept for a while after its answer
};

struct LoadPlan {
    Kind kind = Kind::Times;
    uint16_t port = 0;
    size_t clients = 1;
    size_t addresses = 1;  // 127.0.0.2 and on
    unsigned threads = 1;
    Clock::time_point until;                  // the latest that it stops
    const std::atomic<bool>* stop = nullptr;  // or earlier, once this is set
    std::string bundle;                       // for readers
    std::chrono::milliseconds hold{0};        // for reconnects: how long a connection stays once answered
    double connectsPerSecond = 0;             // for reconnects, in all; 0 for as fast as it can
};

struct LoadCounts {
    uint64_t connects = 0;
    uint64_t refusedConnects = 0;  // failed to connect
    uint64_t cut = 0;              // closed by the server before its answer was whole
    uint64_t bytesRead = 0;
    std::map<int, uint64_t> statuses;
    double seconds = 0;  // that the load ran

    uint64_t answered() const;
    LoadCounts& operator+=(const LoadCounts& other);
};

// The source address of the client with this index; addresses past 250 go on in 127.0.1.x and so on.
std::string SourceOf(size_t client, size_t addresses);

LoadCounts RunLoad(const LoadPlan& plan);

}  // namespace gorvex::flood
