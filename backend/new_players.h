// How many new players each address may start: a few at once, then one now and then, so that a household behind one
// address still plays while one client naming id after id cannot fill the disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gorvex::backend {

class NewPlayers {
public:
    struct Pace {
        int burst = 8;                                     // started at once by an address that started none lately
        int64_t ticksForEach = int64_t{600} * 10'000'000;  // then one more every ten minutes
        size_t peers = 65'536;                             // addresses remembered at most
    };

    NewPlayers() = default;
    explicit NewPlayers(Pace pace) : pace_(pace) {}

    // 0 when the peer may start a player now, else the seconds until it may. An empty peer is the process itself.
    int SecondsUntilAllowed(std::string_view peer, int64_t ticks);
    // Counts a player that the peer started.
    void Started(std::string_view peer, int64_t ticks);

private:
    struct Bucket {
        int64_t ticks = 0;  // when it held `left`
        double left = 0;
    };
    double LeftOf(const Bucket& bucket, int64_t ticks) const;
    void ForgetRefilled(int64_t ticks);

    Pace pace_;
    std::unordered_map<std::string, Bucket> peers_;
};

}  // namespace gorvex::backend
