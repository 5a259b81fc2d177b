// What the AdMob adapters need of their network, over the sample adverts. Handlers may run on another thread.
#pragma once

#include <vector>

#include "platform/services/sample_ads/sample_ad.h"

namespace gorvex::AdMobSdk {

struct Request {
    std::vector<std::string> testDevices;
};

enum class Event { Loaded, FailedToLoad, Opening, Closed };
// The detail is the reason of a failure, and otherwise the unit id.
using Handler = std::function<void(Event event, const std::string& detail)>;

class Banner {
public:
    enum class Size { Standard320x50, FullWidth };

    Banner(std::string adUnitId, Size size, int position, Handler handler);

    void Load(const Request& request);
    void SetVisible(bool visible) { sample_.SetVisible(visible); }

private:
    std::string adUnitId_;
    Size size_;
    SampleBanner sample_;
};

class Interstitial {
public:
    Interstitial(std::string adUnitId, Handler handler);

    void Load(const Request& request);
    bool isLoaded() const { return sample_.isLoaded(); }
    // It has no event for a show that fails: that one closes at once.
    void Show() { sample_.Show(); }

private:
    std::string adUnitId_;
    SampleFullScreenAd sample_;
};

}  // namespace gorvex::AdMobSdk
