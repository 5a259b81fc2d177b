/*
 * Asks the server which ad networks to use and turns the answer into lists for banners, movies and
 * interstitials, plus a reload time. Connect and Receive both clear the old results and end in
 * ParseResponse, which runs as the handler of Connector after the shared settings were applied.
 * ReadEntries walks each list with a reader that picks the parameters its network needs.
 */
#include "ads/client/connector_get_ad_network.h"

#include <optional>

#include "ads/ad_config.h"
#include "platform/core/device.h"
#include "platform/core/text.h"
#include "platform/services/desktop.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

using AdInfo = ConnectorGetAdNetwork::AdInfo;
using MovieInfo = ConnectorGetAdNetwork::MovieInfo;
using InterstitialInfo = ConnectorGetAdNetwork::InterstitialInfo;

const std::string& TextOf(const PackMap& entry, std::string_view key) {
    return At(entry, key).text();
}

int IntOf(const PackMap& entry, std::string_view key) {
    return Text::ParseInt(TextOf(entry, key));
}

// The spot stays text for movies and interstitials, whereas GetAdInfo passes a number for banners.
// The order, key and then spot, is what the receiver goes by.
ParameterList NendSpotOf(const PackMap& entry) {
    return {ApiKey{TextOf(entry, "api_key")}, TextOf(entry, "spot_id")};
}

std::shared_ptr<InHouseAd> GetOrvaneAdInfo(const PackMap& ad) {
    return std::make_shared<InHouseAd>(InHouseAd{.bannerUrl = TextOf(ad, "image_url"),
                                                 .urlScheme = TextOf(ad, "url_scheme"),
                                                 .clickUrl = TextOf(ad, "click_url"),
                                                 .priority = IntOf(ad, "priority")});
}

std::optional<AdInfo> GetAdInfo(const PackMap& entry) {
    using enum AdNetwork::Id;
    AdInfo info{.id = AdConfig::Code2Id(TextOf(entry, "ad_code"))};
    // An entry whose code maps to None is left out before its other fields are read, so it does
    // not spoil the rest of the list.
    if (info.id == None) return std::nullopt;
    info.priority = IntOf(entry, "priority");
    if (info.id == AdMobMediation) info.parameter = {TextOf(entry, "mediation_id")};
    if (info.id == AdMob) info.parameter = {TextOf(entry, "banner_ad_unit_id")};
    if (info.id == Nend) info.parameter = {ApiKey{TextOf(entry, "api_key")}, IntOf(entry, "spot_id")};
    // Here the parameters are the adverts themselves, one for each: three adverts give three
    // parameters.
    if (info.id == Orvane) {
        for (const PackValue& ad : At(entry, "orvane_ads").list())
            info.parameter.emplace_back(GetOrvaneAdInfo(ad.map()));
    }
    return info;
}

std::optional<MovieInfo> GetMovieInfo(const PackMap& entry) {
    using enum AdNetworkMovie::Id;
    MovieInfo info{.id = AdConfig::Code2IdMovie(TextOf(entry, "movie_code"))};
    if (info.id == None) return std::nullopt;
    info.priority = IntOf(entry, "priority");
    if (info.id == EngineAds) info.parameter = {TextOf(entry, "game_id")};
    if (info.id == Nend) info.parameter = NendSpotOf(entry);
    return info;
}

std::optional<InterstitialInfo> GetInterstitialInfo(const PackMap& entry) {
    using enum AdNetworkInterstitial::Id;
    InterstitialInfo info{.id = AdConfig::Code2IdInterstitial(TextOf(entry, "ad_code"))};
    if (info.id == None) return std::nullopt;
    info.priority = IntOf(entry, "priority");
    if (info.id == AdMob) info.parameter = {TextOf(entry, "ad_unit_id")};
    if (info.id == Nend || info.id == NendVideo || info.id == NendFullBoard) info.parameter = NendSpotOf(entry);
    return info;
}

// A missing list adds nothing. The entries keep the server's order, as nothing is sorted by
// priority here. If a reader throws, the entries before it remain in the list while success() is
// false.
template <class Info>
void ReadEntries(const PackValue* entries, std::optional<Info> (*read)(const PackMap&), std::vector<Info>& infos) {
    if (!entries) return;
    for (const PackValue& entry : entries->list()) {
        if (auto info = read(entry.map())) infos.push_back(std::move(*info));
    }
}

}  // namespace

void ConnectorGetAdNetwork::Clear() {
    adInfos.clear();
    reloadTime = 0;
    movieInfos.clear();
    interstitialInfos.clear();
}

// Old results go before the request, so a failed exchange leaves empty lists and not those of the
// previous answer.
Routine ConnectorGetAdNetwork::Connect(std::string adType) {
    Clear();

    // Capturing adType by reference works because the parameter lives in this routine, which waits
    // for _Connect to finish.
    const auto describeDevice = [&adType](PackMap& request) {
        const ScreenSize screen = Device::current().screen();
        request.push_back({"os_detail", {OperatingSystemName()}});
        request.push_back({"device_model", {DeviceModel()}});
        request.push_back({"ad_type", {adType}});
        request.push_back({"screen_width", {screen.width}});
        request.push_back({"screen_height", {screen.height}});
    };
    co_await _Connect(AdConfig::AD_SERVER_URL() + "/index.php/get_adnetwork", describeDevice,
                      [this](const PackMap& response) { ParseResponse(response); });
}

// Handles a body that was obtained without Connect, by the same path and with the same effect on
// success().
void ConnectorGetAdNetwork::Receive(ByteSpan body) {
    Clear();
    Connector::Receive(body, [this](const PackMap& response) { ParseResponse(response); });
}

void ConnectorGetAdNetwork::ParseResponse(const PackMap& response) {
    ReadEntries(Find(response, "adnetwork"), GetAdInfo, adInfos);
    // Unreadable text gives 0, the same value that Clear sets for an absent field: "60" becomes
    // 60, "abc" becomes 0. So a bad time does not discard the networks.
    if (const PackValue* time = Find(response, "reload_time")) reloadTime = Text::TryParseInt(time->text()).value_or(0);
    ReadEntries(Find(response, "movie"), GetMovieInfo, movieInfos);
    ReadEntries(Find(response, "interstitial"), GetInterstitialInfo, interstitialInfos);
}

}  // namespace Orvane::Ad
