// A list of handlers, run in the order they were added.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/ref.h"

namespace gorvex {

using Action = std::function<void()>;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) entries_.push_back({nullptr, std::move(handler)});
    }
    // The handler goes with its owner, so it may capture the owner freely.
    void Add(const Object& owner, Handler handler) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.isLive(); });
        if (handler) entries_.push_back({owner.aliveFlag(), std::move(handler)});
    }
    void Remove(const Object& owner) {
        std::erase_if(entries_, [&](const Entry& entry) { return entry.owner == owner.aliveFlag(); });
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    // Handlers may change the list; those added meanwhile wait for the next call. A failing handler is logged.
    void operator()(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (entry.isLive()) LogFailure([&] { entry.handler(args...); });
        }
    }

private:
    struct Entry {
        std::shared_ptr<bool> owner;
        Handler handler;

        bool isLive() const { return !owner || *owner; }
    };

    std::vector<Entry> entries_;
};

}  // namespace gorvex
