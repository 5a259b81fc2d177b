// The ad library's configuration: who the app is, which ad server it talks to, and the networks' wire codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/mediation/ad_network.h"

namespace Orvane::Ad {

namespace AdConfig {

inline constexpr char LIBRARY_VERSION[] = "2.0.2";

inline constexpr int OS_CODE_OTHER = 0;
inline constexpr int OS_CODE_ANDROID = 1;
inline constexpr int OS_CODE_IOS = 2;

inline constexpr char AD_CODE_ADMOB_MEDIATION[] = "admob_mediation";
inline constexpr char AD_CODE_NEND[] = "nend";
inline constexpr char AD_CODE_ORVANE[] = "orvane";
inline constexpr char AD_CODE_ADMOB[] = "admob";
inline constexpr char AD_CODE_ENGINE_ADS[] = "engine_ads";
inline constexpr char AD_CODE_APPLOVIN[] = "applovin";
inline constexpr char AD_CODE_NEND_VIDEO[] = "nend_video";
inline constexpr char AD_CODE_NEND_FULLBOARD[] = "nend_full";

enum class Env { Development, Staging, Production };
enum class ResultType { Success = 1, Failed, Click };
enum class ResultTypeMovie { Success = 1, Failed, Show };
enum class ResultSendMode { EveryTime, InBoot, Stop };

void Init(std::string appCode, std::string appVersion);
const std::string& appCode();
const std::string& appVersion();

// Staging in a debug build and production otherwise, until it is set.
Env env();
void SetEnv(Env env);
// Without a closing slash. Raises for an unknown environment.
std::string AD_SERVER_URL();

const std::vector<std::string>& adMobTestDevices();
void AddAdMobTestDevice(const std::string& deviceId);

// An unknown code gives None.
AdNetwork::Id Code2Id(std::string_view code);
AdNetworkMovie::Id Code2IdMovie(std::string_view code);
AdNetworkInterstitial::Id Code2IdInterstitial(std::string_view code);
// An id without a code gives its name.
std::string Id2Code(AdNetwork::Id id);
std::string Id2Code(AdNetworkMovie::Id id);
std::string Id2Code(AdNetworkInterstitial::Id id);

}  // namespace AdConfig

// Where the nend banner stands; from the table "OrvaneAdSetting".
struct AdSetting {
    // Null while the table is missing.
    static const AdSetting* instance();

    float bannerOffsetBottomForIPhoneX = 0;
    bool ignoreStatusBarHeightForIPhoneX = false;
    bool enableBannerOffsetTop = false;
};

// The publisher's own values, from the table "ad_accounts". Never log them.
struct AdAccounts {
    static AdAccounts Load();

    std::string appLovinSdkKey;
    std::string adMobTestDevice;  // of this platform
};

}  // namespace Orvane::Ad
