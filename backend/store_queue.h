// The stores that wait for the database, taken in turn between peers by what each has stored.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gorvex::backend {

// Not guarded: its owner holds a lock around it.
class StoreQueue {
public:
    using Clock = std::chrono::steady_clock;
    using Ticket = const void*;

    // A store costs the database at least as much as one of so many bytes: below it, its transaction outweighs them.
    static constexpr size_t LEAST_COST = size_t{8} << 10;

    struct Limits {
        size_t perPeer = 0;         // stores waiting at once from one peer
        Clock::duration wait = {};  // the longest that a store waits before it is refused
    };

    explicit StoreQueue(Limits limits) : limits_(limits) {}

    // False when the peer has its share waiting already. The bytes are the store's body.
    bool Add(Ticket ticket, const std::string& peer, Clock::time_point now, size_t bytes = 0);
    // The next store to answer. Peers take turns by the bytes that they store, as if each had a database of its own
    // that went at the same pace: a small store of one peer is not kept behind a round of large ones of many others,
    // and each peer's stores go in the order in which they came. Those that have waited too long are handed out as
    // expired, to be refused.
    std::optional<Ticket> Next(Clock::time_point now, std::vector<Ticket>& expired);
    // Takes a store out unanswered, as when its connection gives its place up; false if it no longer waits.
    bool Withdraw(Ticket ticket);
    // All that wait, in no order, as when the server stops.
    std::vector<Ticket> TakeAll();
    size_t size() const { return waiting_.size(); }

private:
    struct Waiting {
        Ticket ticket = nullptr;
        Clock::time_point since;
        uint64_t due = 0;    // on the shared count of bytes, when the peer's own pace would have it stored
        uint64_t order = 0;  // of arrival, between stores equally due
    };

    const Limits limits_;
    std::map<std::string, std::deque<Waiting>> peers_;
    std::map<Ticket, std::string> waiting_;
    uint64_t served_ = 0;  // the due count of the store answered last
    uint64_t arrivals_ = 0;
};

}  // namespace gorvex::backend
