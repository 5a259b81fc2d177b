/*
 * Builds the banner from a ground, an offer and a rim, and makes all of it one touch target.
 * Create leaves ground and offer without a picture until ShowAdvertiser names them, and Fit gives
 * the banner its size and place.
 */
#include "platform/services/sample_ads/sample_views.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "SampleAds/banners";

// From -1 to 1 on each axis, by BannerPlace.
constexpr Vec2 directions[] = {{0, 1}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

}  // namespace

Ref<SampleBannerView> SampleBannerView::Create(Node& parent, BannerPlace place, const Action& onClick) {
    const auto layout = [&](Node& root) {
        auto& view = root.Add<SampleBannerView>();
        root.Add<Panel>().depth = theme::layer::banner;
        root.Add<Collider>().onClick.Add(onClick);
        view.place_ = place;
        view.ground_ = ui::Sprite(root, {.name = "Ground", .atlas = atlas});
        view.message_ = ui::Sprite(root, {.name = "Offer", .atlas = atlas});
        view.rim_ = ui::Sprite(root, {.name = "Rim", .atlas = atlas, .sprite = "rim"});
    };
    return parent.Instantiate("SampleBanner", layout).Get<SampleBannerView>();
}

void SampleBannerView::ShowAdvertiser(int advertiser) {
    // An advertiser called "x" needs the sprites "x_ground" and "x" in the atlas.
    const std::string name(sampleAdvertisers.at(advertiser).name);
    ground_->SetSpriteName(name + "_ground");
    message_->SetSpriteName(name);
    message_->FitNaturalSize();
}

void SampleBannerView::Fit() {
    const Vec2 view = World::current().viewSize();
    // Does nothing more until the view's size changes.
    if (std::exchange(fittedView_, view) == view) return;

    const Vec2 direction = directions[static_cast<int>(place_)];
    const Vec2 size{direction.x == 0 ? view.x : designSize.x, theme::bannerHeight};
    // The origin is the view's centre. In a view 1000 high, a top banner 100 high sits at y =
    // (1000 - 100) / 2 = 450, flush with the edge. In the middle places it takes the full width,
    // so x stays 0.
    node().SetLocalPosition(direction * (view - size) / 2.f);
    node().collider()->box = Rect::Around({0, 0}, size);
    ground_->SetSize(size);
    rim_->SetSize(size);
}

}  // namespace gorvex
