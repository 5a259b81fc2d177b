/*
 * Turns the events of sample adverts into the callbacks of a banner, an interstitial, a full board
 * and a video. Each of the four owns a sample advert and gives it a listener; a SampleEvent comes
 * in there and goes out as no, one or several calls of the handler, in a fixed order. The order
 * matters to callers, since one event may stand for two steps of the advert's life.
 */
#include "platform/services/ad_sdks/nend_sdk.h"

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/text.h"
#include "platform/services/sample_ads/sample_steering.h"

namespace gorvex::NendSdk {
namespace {

// Names the full board both as an advert of its own and as a video's fallback, so both uses have
// to keep the same text.
constexpr char fullBoardProduct[] = "nend/full_board";
constexpr char noSample[] = "no sample to show";
constexpr int failure = 1;

constexpr size_t spotField = 2;
constexpr size_t gravityField = 5;
constexpr int gravityLeft = 1;
constexpr int gravityTop = 2;
constexpr int gravityRight = 4;

PerRun<Ref<Interstitial>> theInterstitial;

// Gravity is a set of bits: 1 + 2 = 3 gives TopLeft, 4 alone gives BottomRight and 0 falls through
// to Bottom. Left wins when both sides are set.
BannerPlace PlaceOf(int gravity) {
    const bool isTop = (gravity & gravityTop) != 0;
    if ((gravity & gravityLeft) != 0) return isTop ? BannerPlace::TopLeft : BannerPlace::BottomLeft;
    if ((gravity & gravityRight) != 0) return isTop ? BannerPlace::TopRight : BannerPlace::BottomRight;
    return isTop ? BannerPlace::Top : BannerPlace::Bottom;
}

// The listener takes the handler with it and holds nothing of the FullBoard, so it does not depend
// on the board's address. Events without a counterpart, such as Completed, are dropped.
SampleAd::Listener Translate(FullBoard::Handler handler) {
    return [handler = std::move(handler)](SampleEvent event) {
        using enum FullBoard::Event;
        if (event == SampleEvent::Loaded) handler(Loaded, "");
        if (event == SampleEvent::LoadFailed) handler(FailedToLoad, noSample);
        if (event == SampleEvent::Shown) handler(Shown, "");
        if (event == SampleEvent::Clicked) handler(Clicked, "");
        if (event == SampleEvent::Closed || event == SampleEvent::ShowFailed) handler(Dismissed, "");
    };
}

}  // namespace

void Banner::Wake() {
    // With "a:b:7:c:d:3" the spot is 7 and the place is TopLeft. Fewer than six fields make at()
    // throw.
    const std::vector<std::string> fields = Text::Split(Get<BannerParams>()->MakeParams(), ':');
    sample_ = std::make_unique<SampleBanner>("nend/banner", PlaceOf(Text::ParseInt(fields.at(gravityField))),
                                             [this](SampleEvent event) { Tell(event); });
    sample_->Load(fields.at(spotField));
    // Has to come after sample_ is made, because Resume does nothing without it.
    Resume();
}

void Banner::SetVisible(bool visible) {
    if (sample_) sample_->SetVisible(visible);
}

void Banner::Resume() {
    // The second test keeps a repeated Resume from starting another loop beside the running one.
    if (!sample_ || refresh_.isRunning()) return;
    refresh_ = InvokeRepeating(refreshSeconds, refreshSeconds, [this] { sample_->Load(); });
}

void Banner::Tell(SampleEvent event) const {
    if (event == SampleEvent::Loaded) {
        handler_(Event::Received, "");
        handler_(Event::Loaded, "");
    }
    if (event == SampleEvent::LoadFailed) handler_(Event::FailedToReceive, noSample);
    if (event == SampleEvent::Clicked) {
        // The link opens in another window, so the banner is back at once.
        handler_(Event::Clicked, "");
        handler_(Event::Returned, "");
    }
}

Ref<Interstitial> Interstitial::instance() {
    return *theInterstitial;
}

Interstitial::Interstitial(Handlers handlers)
    : handlers_(std::move(handlers)),
      sample_(std::make_unique<SampleFullScreenAd>("nend/interstitial", SampleFullScreenAd::Kind::Poster,
                                                   [this](SampleEvent event) { Tell(event); })) {
    SetAutoReload(true);
}

// The latest one to wake becomes the instance.
void Interstitial::Wake() {
    *theInterstitial = this;
}

void Interstitial::Load(const Spot& spot) {
    // Stored before the load starts, because Tell puts it into each report, perhaps on another
    // thread.
    spotId_ = spot.id;
    sample_->Load(std::to_string(spot.id));
}

void Interstitial::Tell(SampleEvent event) const {
    if (event == SampleEvent::Loaded) handlers_.onLoaded(success, spotId_);
    if (event == SampleEvent::LoadFailed) handlers_.onLoaded(failure, spotId_);
    if (event == SampleEvent::ShowFailed) handlers_.onShown(failure, spotId_);
    if (event == SampleEvent::Clicked) handlers_.onClicked(Click::Download, spotId_);
    if (event == SampleEvent::InformationClicked) handlers_.onClicked(Click::Information, spotId_);
    if (event == SampleEvent::Closed) {
        // Closing counts as a click of its own kind, and is told before the result of the show.
        handlers_.onClicked(Click::Close, spotId_);
        handlers_.onShown(success, spotId_);
    }
}

FullBoard::FullBoard(const Spot& spot, Handler handler)
    : spotId_(spot.id), sample_(fullBoardProduct, SampleFullScreenAd::Kind::Poster, Translate(std::move(handler))) {}

// sample_ is the last member of the class, so what Tell uses is ready before the listener exists
// and outlives it on destruction.
Video::Video(Kind kind, const Spot& spot, Handler handler)
    : kind_(kind),
      spotId_(spot.id),
      handler_(std::move(handler)),
      sample_(kind == Kind::Rewarded ? "nend/movie" : "nend/video",
              kind == Kind::Rewarded ? SampleFullScreenAd::Kind::RewardedVideo
                                     : SampleFullScreenAd::Kind::InterstitialVideo,
              [this](SampleEvent event) { Tell(event); }) {}

void Video::AddFallback(const Spot& fullBoard) {
    SampleSteering::current().onRequest(fmt::format("nend/video fallback {}", fullBoard.id));
    sample_.fallback = fullBoardProduct;
}

void Video::Tell(SampleEvent event) {
    switch (event) {
        case SampleEvent::Loaded: return Tell(Event::Loaded);
        case SampleEvent::LoadFailed: return handler_({.event = Event::FailedToLoad, .errorCode = failure});
        case SampleEvent::ShowFailed: return Tell(Event::FailedToPlay);
        case SampleEvent::Clicked: return Tell(Event::Clicked);
        case SampleEvent::InformationClicked: return Tell(Event::InformationClicked);
        case SampleEvent::Shown:
            // isPlaying_ tells a video that was cut short from one that ran to its end. Closed
            // straight after Shown gives Stopped and Closed; after Completed it gives Closed
            // alone.
            isPlaying_ = true;
            Tell(Event::Shown);
            return Tell(Event::Started);
        case SampleEvent::Completed:
            isPlaying_ = false;
            Tell(Event::Completed);
            // The reward hangs on Completed, so a rewarded video closed early earns nothing.
            if (kind_ == Kind::Rewarded) {
                handler_({.event = Event::Rewarded, .currencyName = "sample", .currencyAmount = 1});
            }
            return;
        case SampleEvent::Closed:
            if (std::exchange(isPlaying_, false)) Tell(Event::Stopped);
            return Tell(Event::Closed);
    }
}

}  // namespace gorvex::NendSdk
