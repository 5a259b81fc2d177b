/*
 * Offers one rewarded sample video to any number of listeners. Initialize creates the sample and
 * starts the first load, and Tell turns each of its events into listener calls under the mutex
 * that also guards the list.
 */
#include "platform/services/ad_sdks/engine_ads_sdk.h"

#include "platform/services/sample_ads/sample_ad_host.h"
#include "platform/services/sample_ads/sample_steering.h"

namespace gorvex {
namespace {

constexpr char product[] = "engine_ads/movie";
constexpr char placementId[] = "sample";

}  // namespace

EngineAdsSdk& EngineAdsSdk::instance() {
    return SampleAdHost::instance().node().GetOrAdd<EngineAdsSdk>();
}

bool EngineAdsSdk::isSupported() {
    return SampleSteering::current().products[product].isSupported;
}

void EngineAdsSdk::AddListener(Listener& listener) {
    SampleSteering::current().onRequest("engine_ads listen");
    const std::scoped_lock lock(mutex_);
    listeners_.push_back(&listener);
}

// Tell holds the same mutex while it calls listeners, hence the wait. The mutex is not recursive,
// so a listener must not add or remove listeners from inside a callback.
void EngineAdsSdk::RemoveListener(Listener& listener) {
    const std::scoped_lock lock(mutex_);
    std::erase(listeners_, &listener);
}

void EngineAdsSdk::Initialize(const std::string& gameId) {
    if (!sample_) {
        sample_.emplace(product, SampleFullScreenAd::Kind::RewardedVideo, [this](SampleEvent event) { Tell(event); });
        sample_->reloadsItself = true;
    }
    // A repeated call keeps the sample and loads again only when no video is ready or on screen.
    if (!sample_->isLoaded() && !sample_->isShowing()) sample_->Load(gameId);
}

void EngineAdsSdk::Show() {
    if (sample_) {
        sample_->Show();
    } else {
        // Before Initialize there is nothing to show, and the listeners hear of it as an error.
        Tell(SampleEvent::ShowFailed);
    }
}

void EngineAdsSdk::Tell(SampleEvent event) {
    const std::scoped_lock lock(mutex_);
    // Shown clears the flag and Completed sets it, for Closed to read: Shown, Completed, Closed
    // ends as Finished, and Shown, Closed as Skipped.
    if (event == SampleEvent::Shown || event == SampleEvent::Completed) isWatched_ = event == SampleEvent::Completed;
    for (Listener* listener : listeners_) {
        if (event == SampleEvent::Loaded) listener->OnAdsReady(placementId);
        if (event == SampleEvent::LoadFailed) listener->OnAdsError("no sample to show");
        if (event == SampleEvent::ShowFailed) listener->OnAdsError("the sample did not play");
        if (event == SampleEvent::Shown) listener->OnAdsStart(placementId);
        if (event == SampleEvent::Closed) {
            listener->OnAdsFinish(placementId, isWatched_ ? ShowResult::Finished : ShowResult::Skipped);
        }
    }
}

}  // namespace gorvex
