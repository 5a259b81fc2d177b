#include "backend/admission.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <fmt/format.h>

namespace gorvex::backend {

Endpoint EndpointOf(const sockaddr* socketAddress) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (socketAddress->sa_family == AF_INET6) {
        const auto& address = *reinterpret_cast<const sockaddr_in6*>(socketAddress);
        const auto* bytes = address.sin6_addr.s6_addr;
        if (!IN6_IS_ADDR_V4MAPPED(&address.sin6_addr)) {
            inet_ntop(AF_INET6, &address.sin6_addr, text.data(), text.size());
            std::string full = text.data();
            in6_addr prefix{};
            std::memcpy(prefix.s6_addr, bytes, 8);
            inet_ntop(AF_INET6, &prefix, text.data(), text.size());
            return {.address = std::move(full),
                    .port = ntohs(address.sin6_port),
                    .peer = "6" + std::string(bytes, bytes + 8),
                    .peerText = fmt::format("{}/64", text.data())};
        }
        in_addr v4{};
        std::memcpy(&v4, bytes + 12, sizeof v4);
        inet_ntop(AF_INET, &v4, text.data(), text.size());
        return {.address = text.data(),
                .port = ntohs(address.sin6_port),
                .peer = "4" + std::string(bytes + 12, bytes + 16),
                .peerText = text.data()};
    }
    const auto& address = *reinterpret_cast<const sockaddr_in*>(socketAddress);
    inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    const auto* bytes = reinterpret_cast<const char*>(&address.sin_addr);
    return {.address = text.data(),
            .port = ntohs(address.sin_port),
            .peer = "4" + std::string(bytes, bytes + 4),
            .peerText = text.data()};
}

Admission::Admission(Limits limits, GiveUp giveUp, std::function<Clock::time_point()> now)
    : limits_(limits), giveUp_(std::move(giveUp)), now_(std::move(now)) {}

bool Admission::IsFull() const {
    return places_.size() + openFiles_ - evicting_ >= limits_.places;
}

bool Admission::MayEnter(const std::string& peer) const {
    const std::scoped_lock lock(mutex_);
    const auto found = peers_.find(peer);
    if (found != peers_.end() && found->second >= limits_.perPeer) return false;
    return !IsFull() || evicting_ < limits_.evictingAtOnce;
}

void Admission::Start(Connection connection, int socket, const std::string& peer) {
    const std::scoped_lock lock(mutex_);
    size_t& count = peers_[peer];
    const bool isKept = count < limits_.perPeer && (!IsFull() || Evict());
    ++count;
    places_[connection] = {.socket = socket, .peer = peer, .waitingSince = now_(), .isEvicted = !isKept};
    if (!isKept) {
        ++evicting_;
        giveUp_(connection, socket);
    }
}

// When all places are taken, the connection that has kept the server waiting longest gives its place up: clients
// from many addresses that send their heads a byte at a time, or stop after a head, would otherwise keep every other
// out. An ordinary request comes at once, so its connection is never the one that has been waited for longest; one
// that is being answered is never given up, and one whose store waits its turn only when none waits on its client.
// Those given up count until the library has closed them, a bounded few beyond the limit.
bool Admission::Evict() {
    if (evicting_ >= limits_.evictingAtOnce) return false;
    std::pair<const Connection, Place>* oldest = nullptr;
    const auto isBefore = [](const Place& place, const Place& other) {
        return place.isQueued != other.isQueued ? other.isQueued : place.waitingSince < other.waitingSince;
    };
    for (auto& entry : places_) {
        const Place& place = entry.second;
        if (place.waitingSince && !place.isEvicted && (oldest == nullptr || isBefore(place, oldest->second))) {
            oldest = &entry;
        }
    }
    if (oldest == nullptr) return false;
    oldest->second.isEvicted = true;
    ++evicting_;
    ++evictions_;
    giveUp_(oldest->first, oldest->second.socket);
    return true;
}

void Admission::End(Connection connection) {
    const std::scoped_lock lock(mutex_);
    const auto place = places_.find(connection);
    if (place == places_.end()) return;
    evicting_ -= place->second.isEvicted;
    const auto peer = peers_.find(place->second.peer);
    if (peer != peers_.end() && --peer->second == 0) peers_.erase(peer);
    places_.erase(place);
}

void Admission::MarkWaiting(Connection connection, bool isWaiting) {
    const std::scoped_lock lock(mutex_);
    const auto place = places_.find(connection);
    if (place == places_.end()) return;
    place->second.waitingSince = isWaiting ? std::optional(now_()) : std::nullopt;
    place->second.isQueued = false;
}

void Admission::MarkQueued(Connection connection) {
    const std::scoped_lock lock(mutex_);
    const auto place = places_.find(connection);
    if (place == places_.end()) return;
    place->second.waitingSince = now_();
    place->second.isQueued = true;
}

void Admission::OpenFile() {
    const std::scoped_lock lock(mutex_);
    ++openFiles_;
}

void Admission::CloseFile() {
    const std::scoped_lock lock(mutex_);
    --openFiles_;
}

Admission::Counts Admission::counts() const {
    const std::scoped_lock lock(mutex_);
    const auto waiting = std::count_if(places_.begin(), places_.end(),
                                       [](const auto& entry) { return entry.second.waitingSince.has_value(); });
    return {.connections = places_.size(),
            .waiting = static_cast<size_t>(waiting),
            .openFiles = openFiles_,
            .evicting = evicting_,
            .evictions = evictions_};
}

}  // namespace gorvex::backend
