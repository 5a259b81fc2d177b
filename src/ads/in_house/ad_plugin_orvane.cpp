/*
 * Keeps the list of in-house ads, draws one by weight and hands its picture and link to an AdView.
 * SetParameter has to fill the list and CreateBanner has to make the view before Reload can load
 * anything; otherwise Reload returns without reporting to the manager.
 */
#include "ads/in_house/ad_plugin_orvane.h"

#include <algorithm>
#include <climits>

#include "ads/ad_config.h"
#include "ads/mediation/ad_manager.h"
#include "kit/create_template.h"
#include "platform/services/desktop.h"

namespace Orvane::Ad {

using namespace gorvex;

void AdPluginOrvane::SetParameter(const ParameterList& parameter) {
    adInfos_.clear();
    // Raises std::bad_variant_access for a parameter of another kind.
    for (const Parameter& item : parameter) adInfos_.push_back(std::get<std::shared_ptr<AdInfo>>(item));
    LowerInstalledApps();
}

// Weights 10 and 4 give a smallest of 4, so an installed app drops to 2. Weights 3 and 1 are
// doubled to 6 and 2 first, and an installed app gets 1.
void AdPluginOrvane::LowerInstalledApps() {
    int smallest = INT_MAX;
    for (const auto& ad : adInfos_) smallest = std::min(smallest, std::max(ad->priority, 0));

    // Half of such a weight would be nothing, so the others are doubled instead.
    const bool doubles = smallest <= 1;
    for (const auto& ad : adInfos_) {
        // Computed in 64 bits so that doubling a large weight stops at INT_MAX; a negative weight
        // becomes 0.
        if (doubles) ad->priority = static_cast<int>(std::clamp<int64_t>(int64_t{ad->priority} * 2, 0, INT_MAX));
        if (IsInstalledApp(ad->urlScheme + "://")) ad->priority = doubles ? 1 : smallest / 2;
    }
}

bool AdPluginOrvane::IsInstalledApp(const std::string& address) {
    return Desktop::current().IsInstalled(address);
}

void AdPluginOrvane::CreateBanner(Position position) {
    Log::Debug("CreateBanner(" + ToString(position) + ")");
    if (!adView_) adView_ = CreateTemplate::CreateFromResources<AdView>(node());
    adView_->SetPosition(position);
    adManager().OnFinishCreateBanner(AdConfig::AD_CODE_ORVANE);
}

void AdPluginOrvane::DestroyBanner() {
    Log::Debug("DestroyBanner()");
    if (adView_) std::exchange(adView_, nullptr)->node().Destroy();
}

void AdPluginOrvane::SetVisible(bool visible) {
    Log::Debug(visible ? "SetVisible(True)" : "SetVisible(False)");
    if (adView_) adView_->SetVisible(visible);
}

void AdPluginOrvane::Reload() {
    Log::Debug("Reload()");
    SetAdInfoCurrent();
    if (!adView_ || !adInfoCurrent_) return;
    // The callback holds the manager, not this plugin, as the download ends frames later.
    adView_->LoadAd(adInfoCurrent_->bannerUrl, adInfoCurrent_->clickUrl, [&manager = adManager()](bool isShown) {
        manager.OnFinishReloadBanner(isShown ? "True" : "False");
    });
}

void AdPluginOrvane::SetAdInfoCurrent() {
    AdInfoList candidates = adInfos_;
    // Compares pointers. After a new SetParameter the current ad may be absent from the list, and
    // then nothing is removed.
    if (candidates.size() > 1) std::erase(candidates, adInfoCurrent_);
    adInfoCurrent_ = ChoiceRandom(candidates);
}

std::shared_ptr<AdPluginOrvane::AdInfo> AdPluginOrvane::ChoiceRandom(const AdInfoList& list) {
    return AdManager::instance().ChoiceRandom(list);
}

}  // namespace Orvane::Ad
