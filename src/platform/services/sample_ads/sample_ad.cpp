/*
 * Runs sample adverts through loading, showing and closing, with outcomes chosen by
 * SampleSteering. Load waits, lets the subclass's FinishLoad take the outcome, and raises the
 * matching event. Raise only posts the event to SampleAdHost, which calls the listener later. The
 * banner keeps one view for all its loads, while a full-screen advert makes a view for each show
 * and spends its load on it.
 */
#include "platform/services/sample_ads/sample_ad.h"

#include <mutex>

#include "platform/core/device.h"
#include "platform/services/desktop.h"
#include "platform/services/sample_ads/sample_ad_host.h"
#include "platform/services/sample_ads/sample_steering.h"
#include "platform/services/sample_ads/sample_views.h"

namespace gorvex {
namespace {

const SampleSteering::Product& SteeringOf(const std::string& product) {
    return SampleSteering::current().products[product];
}

}  // namespace

// Outlives the advert in the events that are still on their way. Cutting it waits for a delivery in progress.
struct SampleAd::Line {
    // Recursive, because a listener may destroy its own advert: the destructor then takes the lock
    // that the delivery already holds on this thread.
    std::recursive_mutex mutex;
    Listener listener;
    bool isCut = false;
};

SampleAd::SampleAd(std::string product, Listener listener)
    : product_(std::move(product)), line_(std::make_shared<Line>()) {
    line_->listener = std::move(listener);
}

SampleAd::~SampleAd() {
    // No load may finish from here on. Events already posted still hold the Line, find it cut and
    // are dropped.
    load_.Stop();
    const std::scoped_lock lock(line_->mutex);
    line_->isCut = true;
}

void SampleAd::Load(const std::string& request) {
    // Reported before the checks below, so a request that starts no load is seen too.
    SampleSteering::current().onRequest(product_ + " load" + (request.empty() ? "" : " " + request));
    const SampleSteering::Load outcome = SteeringOf(product_).load;
    // A stalled load raises no event at all. The outcome is fixed now, not when the wait is over.
    if (load_.isRunning() || outcome == SampleSteering::Load::Stalls) return;
    load_ = SampleAdHost::instance().Invoke(loadSeconds, [this, outcome] {
        Raise(FinishLoad(outcome == SampleSteering::Load::Fills) ? SampleEvent::Loaded : SampleEvent::LoadFailed);
    });
}

void SampleAd::Raise(SampleEvent event) {
    // Captures the Line and not this, since the advert may be gone by the time of delivery.
    const auto deliver = [line = line_, event] {
        const std::scoped_lock lock(line->mutex);
        if (!line->isCut) line->listener(event);
    };
    SampleAdHost::instance().Post(deliver, mayLeaveMainThread_);
}

void SampleAd::FollowLink(SampleEvent click) {
    Raise(click);
    Desktop::current().OpenUrl(Device::current().options().serverUrl + "/sample_ad.html");
}

SampleBanner::SampleBanner(std::string product, BannerPlace place, Listener listener)
    : SampleAd(std::move(product), std::move(listener)), place_(place) {}

SampleBanner::~SampleBanner() {
    if (!view_) return;
    view_->SetActive(false);
    view_->node().Destroy();
}

void SampleBanner::SetVisible(bool visible) {
    // Remembered even without a view, for FinishLoad to apply once there is one.
    visible_ = visible;
    if (view_) view_->SetActive(visible);
}

bool SampleBanner::FinishLoad(bool isFilled) {
    if (!isFilled) return false;
    SampleAdHost& host = SampleAdHost::instance();
    // The view is made by the first load that fills. Later loads only change its advertiser.
    if (!view_) view_ = SampleBannerView::Create(host.node(), place_, [this] { FollowLink(SampleEvent::Clicked); });
    view_->ShowAdvertiser(host.NextAdvertiser());
    view_->SetActive(visible_);
    return true;
}

SampleFullScreenAd::SampleFullScreenAd(std::string product, Kind kind, Listener listener)
    : SampleAd(std::move(product), std::move(listener)), kind_(kind) {}

SampleFullScreenAd::~SampleFullScreenAd() {
    if (!view_) return;
    view_->SetActive(false);
    view_->Destroy();
}

bool SampleFullScreenAd::FinishLoad(bool isFilled) {
    // The advert held so far is given up first, so a failed load leaves none, unlike with a
    // banner.
    loaded_.reset();
    // The switch for interstitials does not concern rewarded videos.
    if (kind_ != Kind::RewardedVideo && !SampleSteering::current().offersInterstitials) return false;
    if (isFilled) {
        loaded_ = kind_;
    } else if (fallback && SteeringOf(*fallback).load == SampleSteering::Load::Fills) {
        // A fallback is a poster whatever this advert's own kind, so its show plays no video and
        // raises no Completed.
        loaded_ = Kind::Poster;
    }
    return isLoaded();
}

void SampleFullScreenAd::Show() {
    // A second call during a show raises nothing and leaves a loaded advert in place.
    if (isShowing()) return;
    SampleSteering::current().onRequest(product() + " show");
    // The load is spent before the outcome is known, so a show that fails uses it up as well.
    const std::optional<Kind> kind = std::exchange(loaded_, std::nullopt);
    if (!kind || SteeringOf(product()).failsToShow) {
        Raise(SampleEvent::ShowFailed);
        if (reloadsItself) Load();
        return;
    }
    SampleAdHost& host = SampleAdHost::instance();
    view_ = SampleFullScreenView::Create(host.node(),
                                         {.advertiser = host.NextAdvertiser(),
                                          .isVideo = kind != Kind::Poster,
                                          .onClick = [this] { FollowLink(SampleEvent::Clicked); },
                                          .onInformation = [this] { FollowLink(SampleEvent::InformationClicked); },
                                          .onComplete = [this] { Raise(SampleEvent::Completed); },
                                          .onClose = [this] { Close(); }});
    Raise(SampleEvent::Shown);
}

void SampleFullScreenAd::Close() {
    // Emptied first, so that isShowing() is already false when the listener hears of Closed and
    // may call Show again.
    const Ref<Node> view = std::exchange(view_, nullptr);
    view->SetActive(false);
    view->Destroy();
    Raise(SampleEvent::Closed);
    if (reloadsItself) Load();
}

}  // namespace gorvex
