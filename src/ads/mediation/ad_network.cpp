#include "ads/mediation/ad_network.h"

#include "ads/mediation/member_name.h"

namespace Orvane::Ad {

std::string ToString(BannerId id) {
    return MemberName(id, {"None", "AdMobMediation", "Nend", "Orvane", "AdMob", "iAd", "iMobile"});
}

std::string ToString(InterstitialId id) {
    return MemberName(id, {"None", "Nend", "AdMob", "AppLovin", "NendVideo", "NendFullBoard"});
}

std::string ToString(MovieId id) {
    return MemberName(id, {"None", "EngineAds", "AdColony", "AppLovin", "Maio", "Nend"});
}

void AdNetwork::CreateBanner(AdPlugin::Position position) {
    position_ = position;
    MakePlugin();
    // Marked first: the adapter reports from inside the call, and the manager then shows and reloads this slot.
    if (!std::exchange(createdBanner_, true)) plugin()->CreateBanner(position);
}

void AdNetwork::DestroyBanner() {
    if (plugin()) plugin()->DestroyBanner();
    createdBanner_ = false;
}

void AdNetwork::SetVisible(bool visible) {
    if (visible && !createdBanner_) {
        CreateBanner(position_);
    } else if (plugin()) {
        plugin()->SetVisible(visible);
    }
}

void AdNetwork::Reload() {
    if (!createdBanner_) {
        CreateBanner(position_);
    } else if (plugin()) {
        plugin()->Reload();
    }
}

void AdNetwork::Destroy(std::span<const std::shared_ptr<AdNetwork>> remaining) {
    if (!plugin()) return;
    bool sharesPlugin = false;
    bool sharesBanner = false;
    for (const auto& other : remaining) {
        if (other->plugin() != plugin()) continue;
        sharesPlugin = true;
        sharesBanner |= other->createdBanner();
    }
    if (!sharesBanner) DestroyBanner();
    if (!sharesPlugin) {
        // It stays on the node until the frame ends; switched off, no slot takes it up meanwhile.
        plugin()->SetEnabled(false);
        plugin()->DestroyComponent();
    }
    createdBanner_ = false;
    ForgetPlugin();
}

}  // namespace Orvane::Ad
