// The banner cycle: create, show, load, log the outcome, and reload on a timer.
#include "ads/banners/ad_plugin_native.h"
#include "ads/client/ad_result.h"
#include "ads/mediation/ad_manager.h"
#include "platform/core/text.h"

namespace Orvane::Ad {

using namespace gorvex;

Vec2 AdManager::GetBannerSize() {
    return AdPluginNative::GetBannerSize();
}

void AdManager::CreateBanner(AdPlugin::Position position) {
    ++bannerOrders_;
    visible_ = true;
    if (adNetworkCurrent_) adNetworkCurrent_->CreateBanner(position);
}

// Counts as an order of the game, where ApplyVisible does not: the hiding and restoring around a
// full-screen advert must leave bannerOrders_ as it was.
void AdManager::SetVisible(bool visible) {
    ++bannerOrders_;
    ApplyVisible(visible);
}

void AdManager::ApplyVisible(bool visible) {
    visible_ = visible;
    if (!adNetworkCurrent_) return;
    // A pending reload goes first, so that showing twice leaves one timer and hiding leaves none.
    CancelReloadTimer();
    if (visible) ArmReloadTimer();

    // The current slot comes last, because another may share its adapter.
    for (const auto& slot : adNetworks_) {
        if (slot != adNetworkCurrent_) slot->SetVisible(false);
    }
    adNetworkCurrent_->SetVisible(visible);
}

void AdManager::Reload() {
    CancelReloadTimer();
    if (adNetworkCurrent_ && visible_) adNetworkCurrent_->Reload();
}

void AdManager::DestroyBanner() {
    ++bannerOrders_;
    visible_ = false;
    if (!adNetworkCurrent_) return;
    CancelReloadTimer();
    // A slot that was current before may still have its banner, so the whole list is cleared.
    for (const auto& slot : adNetworks_) slot->DestroyBanner();
}

void AdManager::OnFinishCreateBanner(const std::string& text) {
    Log::Debug("OnFinishCreateBanner(" + text + ")");
    // Reload then cancels the timer armed here; the next one starts in OnFinishReloadBanner.
    ApplyVisible(visible_);
    Reload();
}

void AdManager::OnFinishReloadBanner(const std::string& text) {
    Log::Debug("OnFinishReload(" + text + ")");
    const bool isLoaded = Text::ParseBool(text);
    // Logged before the choice below, while currentId() still names the slot that reported.
    AdResult::instance()->OnFinishReloadBanner(currentId(), isLoaded);
    if (!isLoaded) {
        // With weights 70 and 30, a failure of the first leaves 0 and 30, so the second is chosen.
        // It loads when the timer next runs Reload, not at once.
        if (adNetworkCurrent_) adNetworkCurrent_->priority = 0;
        adNetworkCurrent_ = ChoiceRandom(adNetworks_);
    }
    ArmReloadTimer();
}

void AdManager::OnClickBanner(const std::string& text) {
    Log::Debug("OnClickBanner(" + text + ")");
    AdResult::instance()->OnClickBanner(currentId());
}

void AdManager::ArmReloadTimer() {
    if (reloadTime_ > 0) Invoke(reloadTime_, [this] { Reload(); });
}

}  // namespace Orvane::Ad
