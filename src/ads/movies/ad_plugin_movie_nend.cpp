/*
 * Builds one nend video from the server's key and spot id on the first usable Ready, then
 * translates the SDK's notices into the results of readying and showing.
 */
#include "ads/movies/ad_plugin_movie_nend.h"

#include "ads/mediation/ad_manager.h"
#include "ads/nend_spot.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginMovieNend::SetParameter(const ParameterList& parameter) {
    apiKey_ = TextAt(parameter, 0);
    spotId_ = TextAt(parameter, 1);
}

void AdPluginMovieNend::Ready() {
    // The key and the spot id are read only while there is no video, so parameters set after that
    // do not change the existing one.
    if (!rewardedVideoAd_ && !apiKey_.empty() && !spotId_.empty()) {
        if (const auto spot = ParseNendSpot(apiKey_, spotId_)) {
            rewardedVideoAd_.emplace(NendSdk::Video::Kind::Rewarded, *spot,
                                     std::bind_front(&AdPluginMovieNend::OnNotice, this));
        }
    }
    // Without usable parameters there is nothing to wait for: readying ends at once, and IsReady
    // stays false.
    rewardedVideoAd_ ? rewardedVideoAd_->Load() : OnFinishReady();
}

void AdPluginMovieNend::OnNotice(const NendSdk::Video::Notice& notice) {
    using enum NendSdk::Video::Event;
    Log::Debug("NendMovie:" + ToLogText(notice));
    if (notice.event == Loaded || notice.event == FailedToLoad) QueueFinishReady();
    // Closing does not set the flag by itself; one of these two events has to.
    if (notice.event == Completed || notice.event == Rewarded) SetIsComplete(true);
    if (notice.event == Closed || notice.event == FailedToPlay) FinishShow(notice.event == Closed);
}

void AdPluginMovieNend::FinishShow(bool success) {
    success ? EndShow() : FailShow();
    adManager().EnqueueEvent([this] {
        if (rewardedVideoAd_) rewardedVideoAd_->Load();
    });
}

}  // namespace Orvane::Ad
