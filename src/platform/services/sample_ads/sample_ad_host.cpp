/*
 * Keeps the node on which sample adverts live and delivers their events from its Update. Post
 * sorts events into two queues, and each Update empties both: one on a thread of its own, the
 * other on the spot.
 */
#include "platform/services/sample_ads/sample_ad_host.h"

#include "platform/core/device.h"
#include "platform/scene/world.h"
#include "platform/services/sample_ads/sample_steering.h"
#include "platform/services/sample_ads/sample_views.h"

namespace gorvex {
namespace {

PerRun<SampleSteering> steering;
PerRun<Ref<SampleAdHost>> host;

void Deliver(const std::vector<Action>& deliveries) {
    for (const Action& delivery : deliveries) LogFailure(delivery);
}

}  // namespace

SampleSteering& SampleSteering::current() {
    return *steering;
}

SampleAdHost& SampleAdHost::instance() {
    if (!*host) {
        Node& node = World::current().root().AddChild("SampleAds");
        node.KeepAcrossScreens();
        *host = node.Add<SampleAdHost>();
    }
    return **host;
}

void SampleAdHost::Post(Action delivery, bool mayLeaveMainThread) {
    // Both the advert and the steering must allow another thread.
    const bool leaves = mayLeaveMainThread && steering->raisesOnOtherThread;
    (leaves ? forOtherThread_ : forMainThread_).push_back(std::move(delivery));
}

int SampleAdHost::NextAdvertiser() {
    // Returns the turn before moving it on. With three advertisers the calls give 0, 1, 2, 0.
    return std::exchange(turn_, (turn_ + 1) % sampleAdvertiserCount);
}

void SampleAdHost::Update() {
    // The other thread gets one frame for its events, so that a stepped clock cannot outrun it.
    AwaitOtherThread();
    if (!forOtherThread_.empty()) {
        otherThread_ = std::async(std::launch::async, Deliver, std::exchange(forOtherThread_, {}));
    }
    // The queue is emptied before the deliveries run, so an event that a listener posts waits for
    // the next Update and does not disturb this loop.
    Deliver(std::exchange(forMainThread_, {}));
}

void SampleAdHost::AwaitOtherThread() {
    // get() blocks until the thread is done and leaves the future invalid, so NextWork no longer
    // counts it as work.
    if (otherThread_.valid()) otherThread_.get();
}

}  // namespace gorvex
