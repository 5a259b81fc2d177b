// Which adapter a slot gets. A development run has stand-ins for the networks that need a device.
#include <stdexcept>

#include "ads/banners/ad_plugin_admob.h"
#include "ads/banners/ad_plugin_editor.h"
#include "ads/banners/ad_plugin_nend.h"
#include "ads/in_house/ad_plugin_orvane.h"
#include "ads/interstitials/ad_plugin_interstitial_admob.h"
#include "ads/interstitials/ad_plugin_interstitial_applovin.h"
#include "ads/interstitials/ad_plugin_interstitial_editor.h"
#include "ads/interstitials/ad_plugin_interstitial_nend.h"
#include "ads/mediation/ad_network.h"
#include "ads/movies/ad_plugin_movie_applovin.h"
#include "ads/movies/ad_plugin_movie_engine_ads.h"
#include "ads/movies/ad_plugin_movie_nend.h"
#include "platform/core/device.h"

namespace Orvane::Ad {

// The in-house banner is taken before the development check, so it runs with its real adapter
// there too.
Ref<AdPlugin> AdNetwork::GetPlugin() const {
    if (id() == Id::Orvane) return GetPluginSub<AdPluginOrvane>();
    if (gorvex::IsDevelopmentRun()) {
        auto& editor = GetPluginSub<AdPluginEditor>();
        editor.id = id();
        return editor;
    }
    if (id() == Id::Nend) return GetPluginSub<AdPluginNend>();
    if (id() != Id::AdMobMediation && id() != Id::AdMob) {
        throw std::invalid_argument("not supported ad network=" + ToString(id()));
    }
    const bool isMediation = id() == Id::AdMobMediation;
    // Slots of the two AdMob ids must not share an adapter: if the node has only one with
    // isMediation true, a slot with id AdMob gets a new one.
    auto& adMob = GetPluginSub<AdPluginAdMob>([=](const auto& plugin) { return plugin.isMediation == isMediation; });
    // Needed for a new adapter, and no change for one that was found. Later searches match on it.
    adMob.isMediation = isMediation;
    return adMob;
}

Ref<AdPluginInterstitial> AdNetworkInterstitial::GetPlugin() const {
    if (gorvex::IsDevelopmentRun()) {
        auto& editor = GetPluginSub<AdPluginInterstitialEditor>();
        editor.id = id();
        return editor;
    }
    switch (id()) {
        case Id::Nend: return GetPluginSub<AdPluginInterstitialNend>();
        case Id::AdMob: return GetPluginSub<AdPluginInterstitialAdMob>();
        case Id::AppLovin: return GetPluginSub<AdPluginInterstitialAppLovin>();
        case Id::NendVideo: return GetPluginSub<AdPluginInterstitialNendVideo>();
        case Id::NendFullBoard: return GetPluginSub<AdPluginInterstitialNendFullBoard>();
        // None and numbers outside the enumeration end here, and the slot stays without an
        // adapter. In a development run no id gets this far.
        default: throw std::invalid_argument("not supported interstitial network=" + ToString(id()));
    }
}

Ref<AdPluginMovie> AdNetworkMovie::GetPlugin() const {
    if (id() == Id::EngineAds) return GetPluginSub<AdPluginMovieEngineAds>();
    // Without an adapter the slot's Ready reports at once and IsReady stays false, so _ReadyMovie
    // goes on to the next video without using up its time limit.
    if (gorvex::IsDevelopmentRun()) return nullptr;
    if (id() == Id::AppLovin) return GetPluginSub<AdPluginMovieAppLovin>();
    if (id() == Id::Nend) return GetPluginSub<AdPluginMovieNend>();
    // AdColony and Maio have names but no adapter, so they raise as None does.
    throw std::invalid_argument("not supported movie network=" + ToString(id()));
}

}  // namespace Orvane::Ad
