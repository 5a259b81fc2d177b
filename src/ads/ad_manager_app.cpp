#include "ads/ad_manager_app.h"

#include "server/server_switch.h"

namespace gorvex {

void AdManagerApp::OnCreate() {}

Routine AdManagerApp::Init() {
    disableAd_ = ServerSwitch::instance().GetBool("disable_ad");
    co_await GetAdNetwork();
    initialized_ = true;
}

Routine AdManagerApp::GetAdNetwork() {
    co_return;
}
void AdManagerApp::SetVisible(bool) {}
void AdManagerApp::SetVisibleOrvane(bool, bool) {}
void AdManagerApp::DestroyBanner() {}
void AdManagerApp::DestroyBannerOrvane() {}
void AdManagerApp::ReloadIf() {}
bool AdManagerApp::IsReadyInterstitial() const {
    return false;
}
void AdManagerApp::ReadyInterstitial(ResultCallback onFinish) {
    onFinish(false);
}
Routine AdManagerApp::ShowInterstitial() {
    co_return;
}

}  // namespace gorvex
