/*
 * Loads a banner picture over several frames and keeps the picture, its tap area and its link in
 * step. LoadAd filters out needless calls and starts Load, which removes the old picture, waits
 * for the download, builds and sizes the new one and then reports the result. SetPosition should
 * come before the load, because the pivot and offset are applied to the picture only when it is
 * sized. The wanted visibility is remembered apart from the picture, so SetVisible may be called
 * at any time.
 */
#include "ads/in_house/ad_view.h"

#include <algorithm>

#include "ads/mediation/ad_manager.h"
#include "ads/pixel_layer.h"
#include "platform/core/device.h"
#include "platform/net/bundle_request.h"
#include "platform/net/url.h"
#include "platform/services/desktop.h"
#include "platform/ui/build.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

constexpr int bundleVersion = 0;
constexpr double linkDelay = 0.1;

}  // namespace

void AdView::Template(Node& root) {
    auto& view = root.Add<AdView>();
    root.Add<PixelLayer>(theme::layer::banner);
    view.bannerRectT = ui::Container(root, {.name = "BannerRect"});
    // Starts inactive; UpdateVisible turns it on once there is a picture to tap.
    view.bannerButton = ui::TouchArea(view.bannerRectT, {.name = "InHouseBanner", .size = {320, 50}, .active = false},
                                      [&view] { view.OnClickBanner(); });
}

float AdView::OffsetY(AdPlugin::Position position, float screenHeight, SafeArea safeArea) {
    const float halfMargin = (screenHeight - safeArea.height) * 0.5f;
    return IsTop(position) ? -(halfMargin + safeArea.y) : halfMargin - safeArea.y;
}

void AdView::SetPosition(AdPlugin::Position position) {
    bannerRectT->pivot = AnchorOf(position);
    bannerRectT->node().SetLocalPosition(PixelLayer::PointAt(bannerRectT->pivot));
    // A window has no notch: all of it is safe.
    const float height = World::current().screenSize().y;
    // With the full height as safe area the margin is 0, and so is the offset at top and bottom.
    offsetY_ = OffsetY(position, height, {.y = 0, .height = height});
}

void AdView::SetVisible(bool visible) {
    visible_ = visible;
    UpdateVisible();
}

void AdView::LoadAd(const std::string& bannerUrl, const std::string& clickUrl, ResultCallback onFinish) {
    // Returns before the link is stored, so the link still belongs to the picture being loaded.
    if (loadingAd_) return;
    clickUrl_ = clickUrl;
    // The link is already replaced here: two ads that share a picture need no second download.
    if (bannerImage_ && bannerUrlLast_ == bannerUrl) return;
    StartRoutine(Load(bannerUrl, std::move(onFinish)));
}

// Takes its arguments by value, because the coroutine outlives the caller's strings.
Routine AdView::Load(std::string bannerUrl, ResultCallback onFinish) {
    loadingAd_ = true;
    bannerUrlLast_.clear();
    if (bannerImage_) std::exchange(bannerImage_, nullptr)->node().Destroy();
    // Takes the tap area away together with the picture while the download runs.
    UpdateVisible();

    BundlePtr bundle;
    {
        BundleRequest request(bannerUrl, bundleVersion);
        // A frame at least, so that even a refused address is not reported from inside the manager's call.
        co_await NextFrame();
        co_await Until([&] { return request.isDone(); });
        if (request.hasError()) (IsDebugBuild() ? Log::Error : Log::Warning)(request.error());
        bundle = request.bundle();
    }
    if (bundle) {
        // Lets go of the bundle within this statement; only the texture lives on, in the picture.
        CreateBannerImage(std::exchange(bundle, nullptr)->firstAsset());
        co_await NextFrame();
    }

    const bool isShown = static_cast<bool>(bannerImage_);
    if (isShown) {
        SetBannerSize();
        UpdateVisible();
        bannerUrlLast_ = bannerUrl;
    }
    // Runs while loadingAd_ is still set, so a LoadAd called from within the callback is ignored.
    if (onFinish) LogFailure([&] { onFinish(isShown); });
    loadingAd_ = false;
}

void AdView::CreateBannerImage(TexturePtr texture) {
    if (!texture) return;
    bannerImage_ = ui::Picture(bannerRectT, {.name = "BannerImage", .active = visible_});
    bannerImage_->texture = std::move(texture);
}

void AdView::SetBannerSize() {
    const ImageSize pixels = bannerImage_->texture->pixels();
    const Vec2 native{pixels.width, pixels.height};
    // A texture without width would divide by zero below.
    if (native.x == 0 || native.y == 0) return;

    const Vec2 screen = World::current().screenSize();
    // On a 1080 by 1920 screen a 640 by 100 picture is scaled by 1.6875, to 1080 by 168.75.
    bannerImage_->SetSize(native * (std::min(screen.x, screen.y) / native.x));
    bannerImage_->pivot = bannerRectT->pivot;
    bannerImage_->node().SetLocalPosition(Vec2{0, offsetY_});
    bannerButton->node().SetLocalPosition(Vec2{0, offsetY_});
    // Makes the tap area match the picture instead of the size given in Template.
    bannerButton->box = bannerImage_->localRect();
}

void AdView::UpdateVisible() {
    if (bannerImage_) bannerImage_->SetActive(visible_);
    bannerButton->SetActive(visible_ && bannerImage_);
}

void AdView::OnClickBanner() {
    // The delay lets the manager hear of the tap before the link opens.
    Invoke(linkDelay, [this] { OpenURL(); });
    node().GetInParents<AdManager>()->OnClickBanner("");
}

void AdView::OpenURL() const {
    if (clickUrl_.empty()) return;
    // The server chooses the link. The store's pages are web addresses here, so no other scheme is needed.
    const std::optional<Url> link = Url::Parse(clickUrl_);
    if (!link || !link->isAllowed()) {
        Log::Warning("refused the link of an in-house ad: " + Text::StripControl(clickUrl_));
        return;
    }
    Log::Debug("OpenURL(" + clickUrl_ + ")");
    Desktop::current().OpenUrl(clickUrl_);
}

}  // namespace Orvane::Ad
