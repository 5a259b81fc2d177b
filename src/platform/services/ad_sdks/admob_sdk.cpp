/*
 * Passes sample adverts off as this network's banner and interstitial. Each class owns one sample,
 * turns a load request into a line of text for it, and gets its events back through Translate,
 * which maps them to the four events that a Handler knows.
 */
#include "platform/services/ad_sdks/admob_sdk.h"

#include <fmt/format.h>

namespace gorvex::AdMobSdk {
namespace {

// The caller picks which sample event counts as Opening: a click for a banner, the show itself for
// an interstitial. So a click on an interstitial reports nothing.
SampleAd::Listener Translate(Handler handler, std::string adUnitId, SampleEvent opening) {
    return [handler = std::move(handler), adUnitId = std::move(adUnitId), opening](SampleEvent event) {
        if (event == SampleEvent::Loaded) handler(Event::Loaded, adUnitId);
        if (event == SampleEvent::LoadFailed) handler(Event::FailedToLoad, "no sample to show");
        if (event == opening) handler(Event::Opening, adUnitId);
        if (event == SampleEvent::Closed || event == SampleEvent::ShowFailed) handler(Event::Closed, adUnitId);
    };
}

std::string Describe(const std::string& adUnitId, const Request& request) {
    return fmt::format("{} testDevices={}", adUnitId, request.testDevices.size());
}

}  // namespace

// Translate gets the member, not the parameter, which has been moved from by then; adUnitId_ must
// therefore stay declared before sample_.
Banner::Banner(std::string adUnitId, Size size, int position, Handler handler)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      sample_("admob/banner", static_cast<BannerPlace>(position),
              Translate(std::move(handler), adUnitId_, SampleEvent::Clicked)) {}

void Banner::Load(const Request& request) {
    sample_.Load(Describe(adUnitId_, request) + (size_ == Size::FullWidth ? " full-width" : " 320x50"));
}

Interstitial::Interstitial(std::string adUnitId, Handler handler)
    : adUnitId_(std::move(adUnitId)),
      sample_("admob/interstitial", SampleFullScreenAd::Kind::Poster,
              Translate(std::move(handler), adUnitId_, SampleEvent::Shown)) {}

void Interstitial::Load(const Request& request) {
    sample_.Load(Describe(adUnitId_, request));
}

}  // namespace gorvex::AdMobSdk
