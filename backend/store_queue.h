// The stores that wait for the database, taken in turn between peers.
#pragma once

#include <chrono>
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

    struct Limits {
        size_t perPeer = 0;         // stores waiting at once from one peer
        Clock::duration wait = {};  // the longest that a store waits before it is refused
    };

    explicit StoreQueue(Limits limits) : limits_(limits) {}

    // False when the peer has its share waiting already.
    bool Add(Ticket ticket, const std::string& peer, Clock::time_point now);
    // The next store to answer: peers take turns, and each peer's stores go in the order in which they came. Those
    // that have waited too long are handed out as expired, to be refused.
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
    };

    void Drop(const std::string& peer);

    const Limits limits_;
    std::map<std::string, std::deque<Waiting>> peers_;
    std::deque<std::string> turns_;  // each peer with a store waiting, once
    std::map<Ticket, std::string> waiting_;
};

}  // namespace gorvex::backend
