#include "backend/store_queue.h"

#include <algorithm>

namespace gorvex::backend {

// A peer that had nothing waiting starts from where the queue stands, so that it gains nothing by having been idle;
// one with stores waiting goes on from its last.
bool StoreQueue::Add(Ticket ticket, const std::string& peer, Clock::time_point now, size_t bytes) {
    std::deque<Waiting>& stores = peers_[peer];
    if (stores.size() >= limits_.perPeer) {
        if (stores.empty()) peers_.erase(peer);
        return false;
    }
    const uint64_t from = stores.empty() ? served_ : std::max(served_, stores.back().due);
    stores.push_back({.ticket = ticket, .since = now, .due = from + std::max(bytes, LEAST_COST), .order = arrivals_++});
    waiting_[ticket] = peer;
    return true;
}

std::optional<StoreQueue::Ticket> StoreQueue::Next(Clock::time_point now, std::vector<Ticket>& expired) {
    std::deque<Waiting>* first = nullptr;
    for (auto peer = peers_.begin(); peer != peers_.end();) {
        std::deque<Waiting>& stores = peer->second;
        // Each peer's stores are in the order in which they came, so those that waited too long lead.
        while (!stores.empty() && now - stores.front().since > limits_.wait) {
            expired.push_back(stores.front().ticket);
            waiting_.erase(stores.front().ticket);
            stores.pop_front();
        }
        if (stores.empty()) {
            peer = peers_.erase(peer);
            continue;
        }
        const Waiting& head = stores.front();
        if (first == nullptr || head.due < first->front().due ||
            (head.due == first->front().due && head.order < first->front().order)) {
            first = &stores;
        }
        ++peer;
    }
    if (first == nullptr) return std::nullopt;
    const Waiting next = first->front();
    first->pop_front();
    waiting_.erase(next.ticket);
    served_ = std::max(served_, next.due);
    std::erase_if(peers_, [](const auto& peer) { return peer.second.empty(); });
    return next.ticket;
}

bool StoreQueue::Withdraw(Ticket ticket) {
    const auto found = waiting_.find(ticket);
    if (found == waiting_.end()) return false;
    const std::string peer = found->second;
    waiting_.erase(found);
    std::deque<Waiting>& stores = peers_.at(peer);
    std::erase_if(stores, [ticket](const Waiting& store) { return store.ticket == ticket; });
    if (stores.empty()) peers_.erase(peer);
    return true;
}

std::vector<StoreQueue::Ticket> StoreQueue::TakeAll() {
    std::vector<Ticket> all;
    for (const auto& [ticket, peer] : waiting_) all.push_back(ticket);
    waiting_.clear();
    peers_.clear();
    return all;
}

}  // namespace gorvex::backend
