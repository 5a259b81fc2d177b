/*
 * Starts the AppLovin SDK on the first call of a run; later calls only change which node receives
 * its events.
 */
#include "ads/applovin_manager.h"

#include "ads/ad_config.h"
#include "ads/mediation/ad_manager.h"
#include "platform/core/device.h"
#include "platform/services/ad_sdks/applovin_sdk.h"

namespace Orvane::Ad::AppLovinManager {

using namespace gorvex;

namespace {

PerRun<bool> initialized;

const char* TextOf(bool flag) {
    return flag ? "true" : "false";
}

}  // namespace

void Initialize(const std::string& objectName) {
    if (IsDevelopmentRun()) return;
    AppLovinSdk& sdk = AppLovinSdk::instance();
    if (*initialized) {
        sdk.SetReceiverName(objectName);
        return;
    }
    // Key, logging and receiver are set before Begin, so that the events of the start already have
    // a receiver.
    sdk.SetKey(AdAccounts::Load().appLovinSdkKey);
    sdk.SetVerbose(TextOf(IsDebugBuild()));
    sdk.SetReceiverName(objectName);
    sdk.Begin();
    *initialized = true;
}

void SetMute() {
    AppLovinSdk::instance().SetMute(TextOf(AdManager::instance().isMute));
}

}  // namespace Orvane::Ad::AppLovinManager
