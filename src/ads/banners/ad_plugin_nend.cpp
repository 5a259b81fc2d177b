/*
 * Runs a nend banner on a child node of its own. SetParameter must come first, as CreateBanner
 * does nothing without a key; CreateBanner then adds a NendAdBannerParams and the SDK's banner to
 * the new node, and DestroyBanner removes both with that node. SDK events only reach the log.
 */
#include "ads/banners/ad_plugin_nend.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "ads/ad_config.h"
#include "ads/banners/ad_plugin_native.h"
#include "ads/nend_spot.h"
#include "platform/scene/world.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

void LogEvent(NendSdk::Banner::Event event, const std::string& message) {
    using enum NendSdk::Banner::Event;
    switch (event) {
        case Loaded: return Log::Debug("広告のロードが完了しました。");
        case FailedToReceive: return Log::Debug("広告の受信に失敗しました。エラーメッセージ: " + message);
        case Received: return Log::Debug("広告の受信に成功しました。");
        case Clicked: return Log::Debug("広告がクリックされました。");
        case Returned: return Log::Debug("広告が画面上に復帰しました。");
        case InformationClicked:
            return Log::Debug("インフォメーションボタンがクリックされオプトアウトページに遷移しました。");
    }
}

}  // namespace

int NendAdBannerParams::PositionToGravity(AdPlugin::Position position) {
    // Bits that are joined into one number: Top gives 2 + 32 = 34, BottomRight gives 8 + 4 = 12.
    enum : int { left = 1, top = 2, right = 4, bottom = 8, centre = 32 };
    using enum AdPlugin::Position;
    switch (position) {
        case Top: return top | centre;
        case Bottom: return bottom | centre;
        case TopLeft: return top | left;
        case TopRight: return top | right;
        case BottomLeft: return bottom | left;
        case BottomRight: return bottom | right;
    }
    throw std::invalid_argument("position=" + ToString(position));
}

// Zero unless a setting exists, its top offset is enabled and the banner sits at the top.
int NendAdBannerParams::GetMarginTop(AdPlugin::Position position) {
    const AdSetting* setting = AdSetting::instance();
    if (!setting || !setting->enableBannerOffsetTop || !IsTop(position)) return 0;
    return static_cast<int>(std::lround(AdPluginNative::GetStatusBarHeightNative()));
}

// The fields are told apart by their place between colons, so their order and number must stay.
// Spot 5 at the bottom gives "name:key:5:true:0:40:0:0:0:0:0:0:0:0".
std::string NendAdBannerParams::MakeParams() const {
    // After the spot: adjust the size, 320x50, the gravity, four margins from the left, and a clear background.
    return fmt::format("{}:{}:{}:true:0:{}:0:{}:0:0:0:0:0:0", node().name, apiKey, spotID, PositionToGravity(position),
                       GetMarginTop(position));
}

// The spot must be an int here, as GetAdInfo supplies it for banners; text in that place makes
// std::get throw.
void AdPluginNend::SetParameter(const ParameterList& parameter) {
    apiKey_ = TextAt(parameter, 0);
    spotID_ = std::get<int>(parameter.at(1));
}

void AdPluginNend::CreateBanner(Position position) {
    // Stored before the checks, so a call while a banner is up moves nothing yet, but the next
    // Reload uses the new position.
    position_ = position;
    if (banner_ || apiKey_.empty()) return;
    if (!IsSoundNendKey(apiKey_)) {
        LogEvent(NendSdk::Banner::Event::FailedToReceive, "unusable api key");
        return;
    }

    Node& object = node().AddChild(fmt::format("NendAdBanner{}", static_cast<float>(Time::now())));
    // The parameters are filled in before the banner component is added, because the SDK builds
    // its banner from them.
    auto& params = object.Add<NendAdBannerParams>();
    params.apiKey = apiKey_;
    params.spotID = spotID_;
    params.position = position;
    banner_ = object.Add<NendSdk::Banner>(LogEvent);
}

void AdPluginNend::DestroyBanner() {
    if (banner_) std::exchange(banner_, nullptr)->node().Destroy();
}

void AdPluginNend::SetVisible(bool visible) {
    if (!banner_) return;
    if (visible) {
        banner_->Resume();
        banner_->Show();
    } else {
        banner_->Pause();
        banner_->Hide();
    }
}

void AdPluginNend::Reload() {
    // Without this check a reload would create a banner that nobody had asked for, or bring back a
    // destroyed one.
    if (!banner_) return;
    DestroyBanner();
    CreateBanner(position_);
}

}  // namespace Orvane::Ad
