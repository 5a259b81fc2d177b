/*
 * Plays rewarded videos through the shared AppLovin SDK, whose events arrive as text. Ready starts
 * the SDK and asks for the first video; after that, each closed video ends its show and requests
 * the next one. A development run loads nothing and fails a show at once.
 */
#include "ads/movies/ad_plugin_movie_applovin.h"

#include "ads/applovin_manager.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginMovieAppLovin::Ready() {
    if (IsDevelopmentRun()) return;
    AppLovinManager::Initialize(node().name);
    AppLovinSdk::instance().LoadRewarded();
}

bool AdPluginMovieAppLovin::IsReady() const {
    return !IsDevelopmentRun() && AppLovinSdk::instance().hasRewarded();
}

void AdPluginMovieAppLovin::StartMovie() {
    if (IsDevelopmentRun()) return FailShow();
    AppLovinManager::SetMute();
    AppLovinSdk::instance().ShowRewarded();
}

void AdPluginMovieAppLovin::onAppLovinEventReceived(const std::string& ev) {
    Log::Debug("onAppLovinEventReceived(ev=" + ev + ")");
    // A failed load ends the readying as well; IsReady tells afterwards whether there is a video.
    if (ev == "LOADEDREWARDED" || ev == "LOADREWARDEDFAILED") OnFinishReady();
    if (ev == "HIDDENREWARDED") {
        SetIsComplete(true);
        EndShow();
        AppLovinSdk::instance().LoadRewarded();
    }
}

}  // namespace Orvane::Ad
