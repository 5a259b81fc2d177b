/*
 * Passes the game's advert calls on to two managers, the main one and the one for Orvane's own
 * banner. OnCreate has to come first, as it names the app and fetches both; Init then reads the
 * server switch and waits for each manager's networks in turn. Showing or reloading banners and
 * using interstitials depend on the switch, while removing banners and playing videos do not.
 */
#include "ads/ad_manager_app.h"

#include "ads/ad_config.h"
#include "ads/mediation/ad_manager.h"
#include "server/server_switch.h"
#include "storage/prefs_value.h"

namespace gorvex {

using Orvane::Ad::AdManager;
namespace AdConfig = Orvane::Ad::AdConfig;

namespace {

constexpr double movieWaitLimit = 5;
constexpr double moviePollPeriod = 0.5;

const PrefsValueBool showMovieFlag("4zV49tOe5J5", false);

}  // namespace

void AdManagerApp::OnCreate() {
    AdConfig::Init("gorvexprime", std::string(AppVersionName()));
    adManager_ = AdManager::instance();
    adManagerOrvane_ = AdManager::GetInstance(AdConfig::AD_CODE_ORVANE);
}

Routine AdManagerApp::Init() {
    // The switch is read only here, so a later change on the server has no effect until Init runs
    // again.
    disableAd_ = ServerSwitch::instance().GetBool("disable_ad");
    co_await GetAdNetwork();
    initialized_ = true;
}

Routine AdManagerApp::GetAdNetwork() {
    co_await adManager_->_GetAdNetwork();
    co_await adManagerOrvane_->_GetAdNetwork();
}

void AdManagerApp::SetVisible(bool visible) {
    if (!disableAd_ && adManager_) adManager_->SetVisible(visible);
}

void AdManagerApp::SetVisibleOrvane(bool visible, bool reload) {
    if (disableAd_ || !adManagerOrvane_) return;
    // Only a request to show creates the banner. A new one needs no reload, so the call ends
    // there.
    if (visible && !adManagerOrvane_->isCreatedBanner()) {
        adManagerOrvane_->CreateBanner(Orvane::Ad::AdPlugin::Position::Bottom);
        return;
    }
    adManagerOrvane_->SetVisible(visible);
    if (visible && reload) adManagerOrvane_->Reload();
}

void AdManagerApp::DestroyBanner() {
    if (adManager_) adManager_->DestroyBanner();
}

void AdManagerApp::DestroyBannerOrvane() {
    if (adManagerOrvane_) adManagerOrvane_->DestroyBanner();
}

void AdManagerApp::ReloadIf() {
    if (!disableAd_ && adManager_ && adManager_->reloadTime() <= 0) adManager_->Reload();
}

bool AdManagerApp::IsReadyInterstitial() const {
    return !disableAd_ && adManager_->IsReadyInterstitial();
}

// onFinish must not be empty, because the first two branches call it unchecked. They do so before
// this method returns; the last leaves the call to the manager.
void AdManagerApp::ReadyInterstitial(ResultCallback onFinish) {
    if (disableAd_) {
        onFinish(false);
    } else if (IsReadyInterstitial()) {
        onFinish(true);
    } else {
        adManager_->ReadyInterstitial(std::move(onFinish));
    }
}

Routine AdManagerApp::ShowInterstitial() {
    // On the manager, so that the sound comes back even when the caller goes away.
    if (IsReadyInterstitial()) co_await adManager_->StartRoutine(adManager_->_ShowInterstitial({}));
}

void AdManagerApp::InitMovie(Action onFinish) {
    if (initializedMovie_) return;
    StartRoutine(ReadyMovie([this, onFinish = std::move(onFinish)] {
        // Set when the wait ends, even if the time ran out with no video ready.
        initializedMovie_ = true;
        if (onFinish) onFinish();
    }));
}

Routine AdManagerApp::ReadyMovie(Action onFinish) {
    adManager_->ReadyMovie();
    // Asks at once and then every half second, so about ten waits at most. onFinish comes in
    // either case and does not tell which it was.
    const double deadline = Time::now() + movieWaitLimit;
    while (!IsReadyMovie() && Time::now() < deadline) co_await Seconds(moviePollPeriod);
    if (onFinish) onFinish();
}

bool AdManagerApp::IsReadyMovie() const {
    return adManager_->IsReadyMovie();
}

void AdManagerApp::ShowMovie(ResultCallback onResult) {
    // Raised before the video and lowered by its result, so the stored flag stays true if the
    // program ends in between.
    showMovieFlag.SetValue(true);
    adManager_->ShowMovie([onResult = std::move(onResult)](bool isWatched) {
        showMovieFlag.SetValue(false);
        if (onResult) onResult(isWatched);
    });
}

}  // namespace gorvex
