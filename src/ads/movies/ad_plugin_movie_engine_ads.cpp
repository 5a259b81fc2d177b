/*
 * Links the engine's ads SDK to the mediation: the server's parameters initialise the SDK, and its
 * listener calls then settle the readying and the shows. No load is requested here, so Ready only
 * notes whether the platform is supported and makes sure that the listener is registered.
 */
#include "ads/movies/ad_plugin_movie_engine_ads.h"

#include <fmt/format.h>

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginMovieEngineAds::AddListenerOnce() {
    // The exchange sets the flag and returns its old value, so whichever of the three callers
    // comes first registers this object, and the single RemoveListener in OnDestroy matches it.
    if (!std::exchange(isAddListner_, true)) sdk_->AddListener(*this);
}

void AdPluginMovieEngineAds::OnDestroy() {
    if (sdk_) sdk_->RemoveListener(*this);
}

void AdPluginMovieEngineAds::SetParameter(const ParameterList& parameter) {
    if (parameter.empty()) return;
    AddListenerOnce();
    sdk_->Initialize(TextAt(parameter, 0));
}

void AdPluginMovieEngineAds::Ready() {
    isSupported_ = EngineAdsSdk::isSupported();
    AddListenerOnce();
}

void AdPluginMovieEngineAds::StartMovie() {
    if (!isSupported_) return FailShow();
    AddListenerOnce();
    sdk_->Show();
}

void AdPluginMovieEngineAds::OnAdsReady(const std::string& placementId) {
    Log::Debug("OnAdsReady(" + placementId + ")");
    QueueFinishReady();
}

void AdPluginMovieEngineAds::OnAdsError(const std::string& message) {
    Log::Debug("OnAdsError(" + message + ")");
    SetIsComplete(false);
    EndShow();
}

void AdPluginMovieEngineAds::OnAdsStart(const std::string& placementId) {
    Log::Debug("OnAdsStart(" + placementId + ")");
}

void AdPluginMovieEngineAds::OnAdsFinish(const std::string& placementId, EngineAdsSdk::ShowResult result) {
    Log::Debug(fmt::format("OnAdsFinish({},{})", placementId, static_cast<int>(result)));
    // A result other than Finished still ends the show, but the video does not count as complete.
    SetIsComplete(result == EngineAdsSdk::ShowResult::Finished);
    EndShow();
}

}  // namespace Orvane::Ad
