/*
 * Builds each address anew on every call, so a changed environment takes effect with the next one.
 * The game script, the help page and the bundles follow the environment; the time, legal and store
 * pages hang directly under the host.
 */
#include "server/url_definition.h"

#include "platform/core/device.h"
#include "storage/prefs_value.h"

namespace gorvex::URLDefinition {
namespace {

const PrefsValueInt debugEnv("DVSO5zlHxGc0", static_cast<int>(Env::Development));

std::string Host() {
    // The slash is added here, so the option should come without one.
    return Device::current().options().serverUrl + "/";
}

}  // namespace

Env env() {
    // A release build ignores the saved choice.
    return IsDebugBuild() ? static_cast<Env>(debugEnv.value()) : Env::Production;
}

void SetEnv(Env env) {
    if (IsDebugBuild()) debugEnv.SetValue(static_cast<int>(env));
}

std::string SERVER_URL() {
    return env() == Env::Development ? Host() + "dev/" : Host();
}

std::string RES_URL() {
    return SERVER_URL();
}

std::string ASSET_BUNDLE() {
    return RES_URL() + "AssetBundles/v300/";
}

std::string PHP() {
    return SERVER_URL() + "gorvex.php";
}

std::string GETTIME() {
    return Host() + "time";
}

std::string HELP() {
    return SERVER_URL() + "help/help.html";
}

std::string SHIKIN_KESSAI() {
    return Host() + "payment_gxp.html";
}

std::string SHOU_TORIHIKI() {
    return Host() + "trade_gxp.html";
}

std::string STORE_URL() {
    return Host() + "store.html";
}

}  // namespace gorvex::URLDefinition
