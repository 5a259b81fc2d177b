// The node that carries the sample adverts across screens, and the delivery of their events.
#pragma once

#include <future>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

class SampleAdHost : public Component {
public:
    static SampleAdHost& instance();

    // Never runs the delivery inside the call: an SDK answers later.
    void Post(Action delivery, bool mayLeaveMainThread);
    // The advertisers take turns.
    int NextAdvertiser();

private:
    void Update() override;
    Wakeup NextWork() override {
        const bool isBusy = !forMainThread_.empty() || !forOtherThread_.empty() || otherThread_.valid();
        return isBusy ? Wakeup::Now() : Wakeup::Never();
    }
    void OnDestroy() override { AwaitOtherThread(); }
    void AwaitOtherThread();

    std::vector<Action> forMainThread_;
    std::vector<Action> forOtherThread_;
    std::future<void> otherThread_;
    int turn_ = 0;
};

}  // namespace gorvex
