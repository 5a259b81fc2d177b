#include "backend/store_queue.h"

#include <algorithm>

namespace gorvex::backend {

bool StoreQueue::Add(Ticket ticket, const std::string& peer, Clock::time_point now) {
    std::deque<Waiting>& stores = peers_[peer];
    if (stores.size() >= limits_.perPeer) {
        if (stores.empty()) peers_.erase(peer);
        return false;
    }
    if (stores.empty()) turns_.push_back(peer);
    stores.push_back({.ticket = ticket, .since = now});
    waiting_[ticket] = peer;
    return true;
}

std::optional<StoreQueue::Ticket> StoreQueue::Next(Clock::time_point now, std::vector<Ticket>& expired) {
    for (auto peer = peers_.begin(); peer != peers_.end();) {
        std::deque<Waiting>& stores = peer->second;
        // Each peer's stores are in the order in which they came, so those that waited too long lead.
        while (!stores.empty() && now - stores.front().since > limits_.wait) {
            expired.push_back(stores.front().ticket);
            waiting_.erase(stores.front().ticket);
            stores.pop_front();
        }
        if (stores.empty()) {
            std::erase(turns_, peer->first);
            peer = peers_.erase(peer);
        } else {
            ++peer;
        }
    }
    if (turns_.empty()) return std::nullopt;
    const std::string peer = turns_.front();
    turns_.pop_front();
    std::deque<Waiting>& stores = peers_.at(peer);
    const Ticket next = stores.front().ticket;
    stores.pop_front();
    waiting_.erase(next);
    if (stores.empty()) {
        peers_.erase(peer);
    } else {
        turns_.push_back(peer);
    }
    return next;
}

bool StoreQueue::Withdraw(Ticket ticket) {
    const auto found = waiting_.find(ticket);
    if (found == waiting_.end()) return false;
    const std::string peer = found->second;
    waiting_.erase(found);
    std::deque<Waiting>& stores = peers_.at(peer);
    std::erase_if(stores, [ticket](const Waiting& store) { return store.ticket == ticket; });
    if (stores.empty()) Drop(peer);
    return true;
}

std::vector<StoreQueue::Ticket> StoreQueue::TakeAll() {
    std::vector<Ticket> all;
    for (const auto& [ticket, peer] : waiting_) all.push_back(ticket);
    waiting_.clear();
    peers_.clear();
    turns_.clear();
    return all;
}

void StoreQueue::Drop(const std::string& peer) {
    peers_.erase(peer);
    std::erase(turns_, peer);
}

}  // namespace gorvex::backend
