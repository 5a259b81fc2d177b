// The three nend interstitials: the plain one, the full board, and the video, which falls back on the full board.
#pragma once

#include "ads/mediation/ad_plugin.h"
#include "platform/services/ad_sdks/nend_sdk.h"

namespace Orvane::Ad {

class AdPluginInterstitialNendBase : public AdPluginInterstitial {
public:
    void SetParameter(const ParameterList& parameter) override;

    const std::string& apiKey() const { return apiKey_; }
    const std::string& spotId() const { return spotId_; }

protected:
    bool hasSpot() const { return !apiKey_.empty() && !spotId_.empty(); }
    // Values that cannot be used give none, and end the load as a failure.
    std::optional<gorvex::NendSdk::Spot> SpotOrFail();

private:
    std::string apiKey_;
    std::string spotId_;
};

class AdPluginInterstitialNend : public AdPluginInterstitialNendBase {
public:
    void Ready() override;
    bool IsReady() const override { return interstitial_ && isLoaded_; }

private:
    void StartInterstitial() override;
    Ref<gorvex::NendSdk::Interstitial> GetInterstitial();
    void OnLoaded(int statusCode, int spotId);
    void OnShown(int showResult, int spotId);
    void OnClicked(gorvex::NendSdk::Interstitial::Click click, int spotId);

    Ref<gorvex::NendSdk::Interstitial> interstitial_;
    std::atomic<bool> isLoaded_ = false;
};

// Its SDK object is made once and keeps the spot that it was made with.
class AdPluginInterstitialNendFullBoard : public AdPluginInterstitialNendBase {
public:
    void Ready() override;
    bool IsReady() const override { return fullboard_ && isReady_; }

private:
    void StartInterstitial() override;
    void OnDestroy() override { fullboard_.reset(); }
    void OnEvent(gorvex::NendSdk::FullBoard::Event event, const std::string& errorKind);

    std::atomic<bool> isReady_ = false;
    std::optional<gorvex::NendSdk::FullBoard> fullboard_;
};

// Its SDK object serves one show.
class AdPluginInterstitialNendVideo : public AdPluginInterstitialNendBase {
public:
    void Ready() override;
    bool IsReady() const override { return interstitialVideoAd_ && interstitialVideoAd_->isLoaded(); }

private:
    void StartInterstitial() override { interstitialVideoAd_ ? interstitialVideoAd_->Show() : FailShow(); }
    void OnDestroy() override { ReleaseRewardedVideoAd(); }
    void CreateVideoAd();
    void OnNotice(const gorvex::NendSdk::Video::Notice& notice);
    void FinishShow(bool success);
    void ReleaseRewardedVideoAd() { interstitialVideoAd_.reset(); }

    std::optional<gorvex::NendSdk::Video> interstitialVideoAd_;
};

}  // namespace Orvane::Ad
