/*
 * Connects the lower layers to the app by filling the hook objects of the engine, kit, server and
 * sync layers. Most hooks are small lambdas that look up their singleton when they are called, so
 * they capture nothing here and answer with the state of that moment. The four wiring steps assign
 * different fields, so they don't depend on each other's order, though two of them share KitHooks.
 */
#include "app/wiring.h"

#include "ads/ad_manager_app.h"
#include "ads/banners/ad_plugin_native.h"
#include "engine/engine_hooks.h"
#include "kit/create_template.h"
#include "kit/global_data.h"
#include "kit/kit_hooks.h"
#include "options/windows/window_rule_detail.h"
#include "progress/collection_manager.h"
#include "server/server_hooks.h"
#include "server/server_switch.h"
#include "server/url_definition.h"
#include "sync/connection_sned_game_data.h"
#include "sync/game_center.h"
#include "sync/sync_hooks.h"

namespace gorvex {
namespace {

// An unknown id gives nullopt, which the server layer can tell from a set that exists but is
// closed. The two answers are copied out, so that layer needs no CollectionManager type.
std::optional<ServerHooks::ItemSetState> ItemSetState(const std::string& id) {
    const CollectionManager::ItemSet* set = CollectionManager::instance().GetItemSet(id);
    if (!set) return std::nullopt;
    return {{.isOpen = set->isOpen, .existsHasItem = set->ExistsHasItem()}};
}

void WireSettings() {
    // Returns a copy of the rules as they stand at the call, so changes made after wiring are
    // seen.
    EngineHooks::instance().currentRule = [] { return GlobalData::instance().rule; };
}

void WireServerLink() {
    EngineHooks::instance().isOverHandDisabled = [] { return ServerSwitch::instance().GetBool("disable_over_hand"); };

    KitHooks& kit = KitHooks::instance();
    kit.serverSwitch = [](const std::string& key) { return ServerSwitch::instance().GetBool(key); };
    kit.serverUrl = URLDefinition::SERVER_URL;
    kit.sendGameData = ConnectionSnedGameData::Run;

    ServerHooks& server = ServerHooks::instance();
    server.updateIsOpen = [] { CollectionManager::instance().UpdateIsOpen(); };
    server.updateHasData = [] { CollectionManager::instance().UpdateHasData(); };
    server.itemSet = ItemSetState;
}

void WireAdverts() {
    KitHooks& kit = KitHooks::instance();
    kit.destroyBannerOrvane = [] { AdManagerApp::instance()->DestroyBannerOrvane(); };
    // The callback arrives by value and is moved on, so the hook keeps no hold on it.
    kit.readyInterstitial = [](KitHooks::ReadyCallback onFinish) {
        AdManagerApp::instance()->ReadyInterstitial(std::move(onFinish));
    };
    kit.isReadyInterstitial = [] { return AdManagerApp::instance()->IsReadyInterstitial(); };
    kit.showInterstitial = [] { return AdManagerApp::instance()->ShowInterstitial(); };

    kit.isIPhoneX = Orvane::Ad::AdPluginNative::IsIPhoneX;
    kit.statusBarHeight = Orvane::Ad::AdPluginNative::GetStatusBarHeight;
    kit.bannerSize = Orvane::Ad::AdPluginNative::GetBannerSize;
}

void WireSync() {
    SyncHooks& sync = SyncHooks::instance();
    sync.rankingPlayer = [] {
        // Held across both calls, so the id and the name come from the same object.
        const Ref<GameCenter> gameCenter = GameCenter::instance();
        return SyncHooks::RankingPlayer{gameCenter->playerId(), gameCenter->playerName()};
    };
    sync.openHelp = [](const std::string& paramName, const std::string& spriteName) {
        CreateTemplate::CreateFromResources<WindowRuleHelp>()->Open(paramName, spriteName);
    };
}

}  // namespace

void WireLayers() {
    WireSettings();
    WireServerLink();
    WireAdverts();
    WireSync();
}

}  // namespace gorvex
