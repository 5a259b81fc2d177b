/*
 * Puts two sample adverts, an interstitial and a rewarded video, behind an interface that reports
 * by text. The app sets a key and a receiver name and calls Begin; from then on loads go through
 * to the samples. Their events return through the first Send, which picks the text, and the
 * second, which hands it to the receivers in the scene.
 */
#include "platform/services/ad_sdks/applovin_sdk.h"

#include "platform/scene/world.h"
#include "platform/services/sample_ads/sample_ad_host.h"
#include "platform/services/sample_ads/sample_steering.h"

namespace gorvex {

AppLovinSdk& AppLovinSdk::instance() {
    return SampleAdHost::instance().node().GetOrAdd<AppLovinSdk>();
}

AppLovinSdk::AppLovinSdk()
    : interstitial_("applovin/interstitial", SampleFullScreenAd::Kind::Poster,
                    [this](SampleEvent event) { Send(event, {"LOADEDINTER", "LOADINTERFAILED", "HIDDENINTER"}); }),
      rewarded_("applovin/movie", SampleFullScreenAd::Kind::RewardedVideo, [this](SampleEvent event) {
          Send(event, {"LOADEDREWARDED", "LOADREWARDEDFAILED", "HIDDENREWARDED"});
      }) {
    // Send walks the node tree and calls components, so the events have to arrive on the main
    // thread.
    interstitial_.KeepEventsOnMainThread();
    rewarded_.KeepEventsOnMainThread();
}

// The samples are silent and keep no log, so these two settings only go on record.
void AppLovinSdk::SetVerbose(const std::string& on) {
    SampleSteering::current().onRequest("applovin verbose " + on);
}

void AppLovinSdk::SetMute(const std::string& on) {
    SampleSteering::current().onRequest("applovin mute " + on);
}

void AppLovinSdk::Begin() {
    SampleSteering::current().onRequest("applovin begin");
    // An empty key keeps loading shut, and the load calls then return without any event. Begin has
    // to be called again after the key is set.
    hasBegun_ = !key_.empty();
}

void AppLovinSdk::LoadInterstitial() {
    if (hasBegun_) interstitial_.Load();
}

void AppLovinSdk::LoadRewarded() {
    if (hasBegun_) rewarded_.Load();
}

void AppLovinSdk::Send(SampleEvent event, const EventTexts& texts) const {
    if (event == SampleEvent::Loaded) Send(texts.loaded);
    if (event == SampleEvent::LoadFailed) Send(texts.loadFailed);
    if (event == SampleEvent::Clicked) Send("CLICKED");
    // There is no text for a show that fails, and the app must not wait for ever.
    if (event == SampleEvent::Closed || event == SampleEvent::ShowFailed) Send(texts.hidden);
}

void AppLovinSdk::Send(const std::string& text) const {
    // Looked up for each event, so the receiver may change between events. While no node has the
    // name, events are dropped.
    const Ref<Node> target = World::current().root().Find(receiverName_);
    if (!target) return;
    for (const Ref<Component>& component : target->GetAllInChildren<Component>()) {
        if (auto* receiver = dynamic_cast<Receiver*>(component.get())) receiver->onAppLovinEventReceived(text);
    }
}

}  // namespace gorvex
