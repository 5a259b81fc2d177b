/*
 * Drives three kinds of nend ad from a key and spot id kept in a common base. In each, Ready
 * starts a load, a callback from the SDK ends the wait whether or not an ad came, and IsReady
 * tells which. A show is ended by a later callback, as a success or a failure. The full board
 * reuses its SDK object from show to show, while the video gives its own up after each one.
 */
#include "ads/interstitials/ad_plugin_interstitial_nend.h"

#include <fmt/format.h>

#include "ads/mediation/ad_manager.h"
#include "ads/nend_spot.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginInterstitialNendBase::SetParameter(const ParameterList& parameter) {
    apiKey_ = TextAt(parameter, 0);
    spotId_ = TextAt(parameter, 1);
}

// Signals the end of the load itself, so a caller that gets no spot just stops and must not signal
// again.
std::optional<NendSdk::Spot> AdPluginInterstitialNendBase::SpotOrFail() {
    auto spot = ParseNendSpot(apiKey_, spotId_);
    if (!spot) OnFinishReady();
    return spot;
}

// The plain interstitial.

Ref<NendSdk::Interstitial> AdPluginInterstitialNend::GetInterstitial() {
    // The object is shared through the SDK: one that exists already is taken over instead of
    // adding a second.
    if (auto existing = NendSdk::Interstitial::instance()) return existing;
    auto& made = node()
                     .AddChild("NendAdInterstitial")
                     .Add<NendSdk::Interstitial>(NendSdk::Interstitial::Handlers{
                         .onLoaded = std::bind_front(&AdPluginInterstitialNend::OnLoaded, this),
                         .onShown = std::bind_front(&AdPluginInterstitialNend::OnShown, this),
                         .onClicked = std::bind_front(&AdPluginInterstitialNend::OnClicked, this),
                     });
    // Loads start only from Ready, which is what isLoaded_ keeps track of.
    made.SetAutoReload(false);
    return made;
}

void AdPluginInterstitialNend::Ready() {
    interstitial_ = GetInterstitial();
    // Cleared before the spot is parsed: unusable values signal the end at once, and IsReady must
    // be false by then.
    isLoaded_ = false;
    if (const auto spot = SpotOrFail()) interstitial_->Load(*spot);
}

void AdPluginInterstitialNend::StartInterstitial() {
    if (!interstitial_) return FailShow();
    // The ad is spent once shown, so the next show needs a new Ready.
    isLoaded_ = false;
    interstitial_->Show();
}

void AdPluginInterstitialNend::OnLoaded(int statusCode, int spotId) {
    Log::Debug(fmt::format("e.StatusCode={0}, e.SpotId={1}", statusCode, spotId));
    // Set before the signal is queued, since its listener will ask IsReady.
    isLoaded_ = statusCode == NendSdk::Interstitial::success;
    QueueFinishReady();
}

void AdPluginInterstitialNend::OnShown(int showResult, int spotId) {
    Log::Debug(fmt::format("e.ShowResult={0}, e.SpotId={1}", showResult, spotId));
    // No handler for closing is bound, so this result is what ends the show, either way.
    showResult == NendSdk::Interstitial::success ? EndShow() : FailShow();
}

void AdPluginInterstitialNend::OnClicked(NendSdk::Interstitial::Click click, int spotId) {
    Log::Debug(fmt::format("e.ClickType={0}, e.SpotId={1}", static_cast<int>(click), spotId));
    // Other kinds of click are logged but do not count as a click on the ad.
    if (click == NendSdk::Interstitial::Click::Download) SetIsClick(true);
}

// The full board.

void AdPluginInterstitialNendFullBoard::Ready() {
    if (!fullboard_ && hasSpot()) {
        const auto spot = SpotOrFail();
        if (spot) fullboard_.emplace(*spot, std::bind_front(&AdPluginInterstitialNendFullBoard::OnEvent, this));
    }
    if (!fullboard_) return;
    // Has to come before Load; afterwards it could wipe out an answer that has already arrived.
    isReady_ = false;
    fullboard_->Load();
}

void AdPluginInterstitialNendFullBoard::StartInterstitial() {
    if (!fullboard_) return FailShow();
    isReady_ = false;
    fullboard_->Show();
}

void AdPluginInterstitialNendFullBoard::OnEvent(NendSdk::FullBoard::Event event, const std::string& errorKind) {
    using enum NendSdk::FullBoard::Event;
    switch (event) {
        case Loaded:
        case FailedToLoad:
            Log::Debug(event == Loaded ? "Fullboard_AdLoaded" : "Fullboard_AdFailedToLoad error:" + errorKind);
            // The flag first: whoever hears the signal asks for it at once.
            isReady_ = event == Loaded;
            return QueueFinishReady();
        case Shown: return Log::Debug("Fullboard_AdShown");
        case Clicked: Log::Debug("Fullboard_AdClicked"); return SetIsClick(true);
        case Dismissed: Log::Debug("Fullboard_AdDismissed"); return EndShow();
    }
}

// The video.

void AdPluginInterstitialNendVideo::Ready() {
    // The object is gone after a finished show, so the next Ready builds another from the current
    // key and spot id.
    if (!interstitialVideoAd_ && hasSpot()) CreateVideoAd();
    if (interstitialVideoAd_) interstitialVideoAd_->Load();
}

void AdPluginInterstitialNendVideo::CreateVideoAd() {
    const auto spot = SpotOrFail();
    // SpotOrFail has signalled by now, and Ready finds no object to load.
    if (!spot) return;
    NendSdk::Video& video = interstitialVideoAd_.emplace(
        NendSdk::Video::Kind::Interstitial, *spot, std::bind_front(&AdPluginInterstitialNendVideo::OnNotice, this));

    // Borrows the full board's key and spot id, so that plugin's SetParameter must have run
    // earlier. Without a full board, or with values that do not parse, the video goes without a
    // fallback.
    const auto fullBoard = Get<AdPluginInterstitialNendFullBoard>();
    if (!fullBoard) return;
    if (const auto fallback = ParseNendSpot(fullBoard->apiKey(), fullBoard->spotId())) video.AddFallback(*fallback);
}

void AdPluginInterstitialNendVideo::OnNotice(const NendSdk::Video::Notice& notice) {
    using enum NendSdk::Video::Event;
    Log::Debug("NendInterstitial:" + ToLogText(notice));
    if (notice.event == Loaded || notice.event == FailedToLoad) QueueFinishReady();
    if (notice.event == Clicked) SetIsClick(true);
    // Closing counts as a completed show, a playback error as a failed one.
    if (notice.event == Closed || notice.event == FailedToPlay) FinishShow(notice.event == Closed);
}

// Reached from a callback of the very object to be released, which is a further reason to leave
// the release to the queue.
void AdPluginInterstitialNendVideo::FinishShow(bool success) {
    // Queued before the end shows, so that the release cannot take the ad of the next load.
    adManager().EnqueueEvent([this] { ReleaseRewardedVideoAd(); });
    success ? EndShow() : FailShow();
}

}  // namespace Orvane::Ad
