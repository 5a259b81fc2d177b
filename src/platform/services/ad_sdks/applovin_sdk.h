// What the AppLovin adapters need of their network, over the sample adverts. There is one for the whole app.
#pragma once

#include "platform/services/sample_ads/sample_ad.h"

namespace gorvex {

class AppLovinSdk : public Component {
public:
    // Every component of the named top-level node that is a Receiver gets every event, on the main thread.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void onAppLovinEventReceived(const std::string& ev) = 0;
    };

    static AppLovinSdk& instance();

    AppLovinSdk();

    void SetKey(std::string key) { key_ = std::move(key); }
    // Both take "true" or "false".
    void SetVerbose(const std::string& on);
    void SetMute(const std::string& on);
    void SetReceiverName(std::string nodeName) { receiverName_ = std::move(nodeName); }
    // Nothing loads before this has been called with a key set.
    void Begin();

    void LoadInterstitial();
    bool hasInterstitial() const { return interstitial_.isLoaded(); }
    void ShowInterstitial() { interstitial_.Show(); }

    void LoadRewarded();
    bool hasRewarded() const { return rewarded_.isLoaded(); }
    void ShowRewarded() { rewarded_.Show(); }

private:
    struct EventTexts {
        const char* loaded;
        const char* loadFailed;
        const char* hidden;
    };

    void Send(SampleEvent event, const EventTexts& texts) const;
    void Send(const std::string& text) const;

    std::string key_;
    std::string receiverName_;
    bool hasBegun_ = false;
    SampleFullScreenAd interstitial_;
    SampleFullScreenAd rewarded_;
};

}  // namespace gorvex
