/*
 * Holds the ad library's settings, translates between wire codes and network ids, and reads the ad
 * tables. The plain getters and setters share one Values object, whose app code and version stay
 * empty until Init has run. Constant tables pair codes with ids for banners, videos and
 * interstitials, and two templates search them, one in each direction. AdSetting and AdAccounts
 * come from named tables instead: a failure to load the first gives null, while one in the second
 * reaches the caller.
 */
#include "ads/ad_config.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/tables.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace AdConfig {
namespace {

struct Values {
    Env env = IsDebugBuild() ? Env::Staging : Env::Production;
    std::string appCode;
    std::string appVersion;
    std::vector<std::string> adMobTestDevices;
};

// The references that appCode, appVersion and adMobTestDevices return point into this object, so
// their holders see later changes.
PerRun<Values> values;

template <class Id>
struct Code {
    std::string_view code;
    Id id;
};

// The nend code stands in all three tables with a different id type in each, so a code has a
// meaning only together with the kind of advert. Within a table each code and each id must stay
// unique, or the two directions no longer match.
constexpr Code<BannerId> bannerCodes[] = {
    {AD_CODE_ADMOB_MEDIATION, BannerId::AdMobMediation},
    {AD_CODE_NEND, BannerId::Nend},
    {AD_CODE_ORVANE, BannerId::Orvane},
    {AD_CODE_ADMOB, BannerId::AdMob},
};
constexpr Code<MovieId> movieCodes[] = {
    {AD_CODE_ENGINE_ADS, MovieId::EngineAds},
    {AD_CODE_APPLOVIN, MovieId::AppLovin},
    {AD_CODE_NEND, MovieId::Nend},
};
constexpr Code<InterstitialId> interstitialCodes[] = {
    {AD_CODE_NEND, InterstitialId::Nend},
    {AD_CODE_ADMOB, InterstitialId::AdMob},
    {AD_CODE_APPLOVIN, InterstitialId::AppLovin},
    {AD_CODE_NEND_VIDEO, InterstitialId::NendVideo},
    {AD_CODE_NEND_FULLBOARD, InterstitialId::NendFullBoard},
};

// Callers have to name Id, since it cannot be deduced when an array is passed for a span.
// "nend_video" gives NendVideo among the interstitials but None among the banners.
template <class Id>
Id IdOf(std::span<const Code<Id>> table, std::string_view code) {
    const auto row = std::ranges::find(table, code, &Code<Id>::code);
    return row == table.end() ? Id::None : row->id;
}

// The name given for an id without a row is no wire code: None has none, and its name does not
// lead back through the table.
template <class Id>
std::string CodeOf(std::span<const Code<Id>> table, Id id) {
    const auto row = std::ranges::find(table, id, &Code<Id>::id);
    return row == table.end() ? ToString(id) : std::string(row->code);
}

}  // namespace

void Init(std::string appCode, std::string appVersion) {
    values->appCode = std::move(appCode);
    values->appVersion = std::move(appVersion);
}

const std::string& appCode() {
    return values->appCode;
}

const std::string& appVersion() {
    return values->appVersion;
}

Env env() {
    return values->env;
}

void SetEnv(Env env) {
    values->env = env;
}

// The environment is the last part of the path, as in "/ads/staging". The throw is reached only by
// a value outside the enumeration, because each named one returns.
std::string AD_SERVER_URL() {
    const std::string base = Device::current().options().serverUrl + "/ads/";
    switch (env()) {
        case Env::Development: return base + "development";
        case Env::Staging: return base + "staging";
        case Env::Production: return base + "production";
    }
    throw std::invalid_argument("env=" + std::to_string(static_cast<int>(env())));
}

const std::vector<std::string>& adMobTestDevices() {
    return values->adMobTestDevices;
}

void AddAdMobTestDevice(const std::string& deviceId) {
    if (std::ranges::count(adMobTestDevices(), deviceId) == 0) values->adMobTestDevices.push_back(deviceId);
}

AdNetwork::Id Code2Id(std::string_view code) {
    return IdOf<BannerId>(bannerCodes, code);
}

AdNetworkMovie::Id Code2IdMovie(std::string_view code) {
    return IdOf<MovieId>(movieCodes, code);
}

AdNetworkInterstitial::Id Code2IdInterstitial(std::string_view code) {
    return IdOf<InterstitialId>(interstitialCodes, code);
}

std::string Id2Code(AdNetwork::Id id) {
    return CodeOf<BannerId>(bannerCodes, id);
}

std::string Id2Code(AdNetworkMovie::Id id) {
    return CodeOf<MovieId>(movieCodes, id);
}

std::string Id2Code(AdNetworkInterstitial::Id id) {
    return CodeOf<InterstitialId>(interstitialCodes, id);
}

}  // namespace AdConfig

// A loaded setting is kept and returned from then on. A failure is not kept, so the next call
// tries again and warns again. A missing key ends in null just as a missing table does.
const AdSetting* AdSetting::instance() {
    static PerRun<std::optional<AdSetting>> loaded;
    if (*loaded) return &**loaded;
    try {
        const auto table = LoadTable("OrvaneAdSetting");
        return &loaded->emplace(AdSetting{table.at("bannerOffsetBottomForIPhoneX"),
                                          table.at("ignoreStatusBarHeightForIPhoneX"),
                                          table.at("enableBannerOffsetTop")});
    } catch (const std::exception& error) {
        Log::Warning(error.what());
        return nullptr;
    }
}

// Reads the table anew on each call and catches nothing, so a missing entry raises in the caller.
AdAccounts AdAccounts::Load() {
    const auto table = LoadTable("ad_accounts");
    return {.appLovinSdkKey = table.at("appLovinSdkKey"),
            .adMobTestDevice = table.at("adMobTestDevices").at("android")};
}

}  // namespace Orvane::Ad
