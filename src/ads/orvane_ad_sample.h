// The ad library's test screen, for debug builds: choose the ad server, and try every network of every kind by hand.
#pragma once

#include "ads/mediation/ad_manager.h"

namespace gorvex {
class DebugGui;
}

namespace Orvane::Ad {

class OrvaneAdSample : public Component {
public:
    enum class State { Top, Banner, Interstitial, Movie };

    static constexpr char KEY_ENV[] = "E2uEFWU2WD";
    static constexpr char AD_TYPE_BOTTOM[] = "orvane";
    static constexpr float width = 320;
    static constexpr float height = 480;

    static void Layout(Node& root);

private:
    using Gui = gorvex::DebugGui;

    void Wake() override;
    void Start() override;
    void Update() override;
    Wakeup NextWork() override { return Wakeup::Never(); }

    void Draw(Gui& gui);
    void DrawTop(Gui& gui);
    void DrawSettings(Gui& gui);
    void DrawBanner(Gui& gui);
    void DrawInterstitial(Gui& gui);
    // Says whether the slot is to be removed.
    bool DrawRow(Gui& gui, const std::shared_ptr<AdNetworkInterstitial>& slot);
    void DrawMovie(Gui& gui);
    void DrawRow(Gui& gui, const std::shared_ptr<AdNetworkMovie>& slot);

    void OpenBannerPage(AdManager& manager, AdPlugin::Position position);
    Routine FetchMain();
    Routine FetchInHouse();
    Routine FetchMovie();
    Routine ShowSlot(std::shared_ptr<AdNetworkInterstitial> slot);
    Routine ShowSlot(std::shared_ptr<AdNetworkMovie> slot);
    // For callbacks that may outlive the screen: logs the end of a step and puts its result on a page's line.
    using Line = std::string OrvaneAdSample::*;
    static void Report(const Ref<OrvaneAdSample>& self, Line line, const std::string& step, std::string result);

    State state_ = State::Top;
    Ref<AdManager> adCurrent_;
    AdPlugin::Position position_ = AdPlugin::Position::Top;
    bool initialized_ = false;
    float statusBarHeight_ = 0;
    Vec2 bannerSize_{0, 0};
    std::string mesasgeInterstitial_;
    std::string movieResult_;
    bool waitReadyMovie_ = false;
};

}  // namespace Orvane::Ad
