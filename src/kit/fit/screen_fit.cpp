/*
 * Adapts nodes once to the shape or size that World reports for the screen. The root and anchor
 * parts act only when IsIPhoneXAspect finds the screen tall enough, the others whatever its shape.
 * AdjustLayout measures its shift on first use and shares it with later instances, so that they
 * all move alike.
 */
#include "kit/fit/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/kit_hooks.h"
#include "kit/screen_layout.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/arrange.h"

namespace gorvex {
namespace {

constexpr float tallAspect = 1.8f;
constexpr float bottomCornerLift = 0.098522164f;

PerRun<std::optional<float>> layoutOffset;

// Long side over short side, so turning the screen changes nothing.
float Aspect() {
    const Vec2 screen = World::current().screenSize();
    return std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
}

// Pixels become interface units before the comparison with 96. At 0.5 units a pixel, a 40-pixel
// status bar and a 200-pixel banner take 20 + 100 = 120, which gives 24; a 100-pixel banner takes
// 70 in all and gives just the status bar, 20.
float BannerOverhang() {
    const KitHooks& hooks = KitHooks::instance();
    if (hooks.isIPhoneX()) return 0;
    const float unitsPerPixel = World::current().unitsPerPixel();
    const float statusBar = unitsPerPixel * hooks.statusBarHeight();
    const float taken = statusBar + unitsPerPixel * hooks.bannerSize().y;
    return taken > AdjustLayout::defaultChatHeight ? taken - AdjustLayout::defaultChatHeight : statusBar;
}

}  // namespace

bool AdjustUIRoot::IsIPhoneXAspect() {
    return Aspect() > tallAspect;
}

// For a 640x1136 design, a 1125x2436 screen has the ratio 2.165, so 1136 becomes 1386, which
// leaves the width at 640.
int AdjustUIRoot::GetUiRootManualHeight(int manualHeightOrg) {
    return static_cast<int>(std::lround(Aspect() * designSize.x / designSize.y * static_cast<float>(manualHeightOrg)));
}

void AdjustUIRoot::Wake() {
    if (!IsIPhoneXAspect()) return;
    Get<UIRoot>()->SetManualHeight(GetUiRootManualHeight(static_cast<int>(designSize.y)));
    if (bgPanel) CreateTemplate::AddChild(bgPanel->node(), HeaderAndFooter, true, "HeaderAndFooter");
}

void AdjustUIAnchor::Wake() {
    if (!AdjustUIRoot::IsIPhoneXAspect()) return;
    const auto anchor = Get<Anchor>();
    const Vec2 screen = World::current().screenSize();
    if (anchor->side == Anchor::Side::BottomLeft || anchor->side == Anchor::Side::BottomRight) {
        anchor->relativeOffset = {0, bottomCornerLift};
    } else if (anchor->side == Anchor::Side::Bottom) {
        // Half the height beyond the design's shape, as a share of the screen: at 1125x2436 the
        // design takes 1997, and half of the other 439 is 0.09.
        anchor->relativeOffset = {0, (screen.y - screen.x * designSize.y / designSize.x) * 0.5f / screen.y};
    }
    anchor->Apply();
}

void AdjustLayout::Wake() {
    if (!*layoutOffset) *layoutOffset = BannerOverhang();
    node().SetLocalPosition(node().localPosition() - Vec3{0, **layoutOffset, 0});
}

void AdjustPlayerView5Players::Wake() {
    const World& world = World::current();
    const float width = world.viewSize().x;
    Log::Debug(fmt::format("{},{},{},{}", viewsWidth, width, world.unitsPerPixel(), world.screenSize().x));

    Vec3 position = node().localPosition();
    if (width < viewsWidth) {
        const float scale = width / viewsWidth;
        Log::Debug(fmt::format("{},{}", scale, (viewsWidth - width) * 0.5f));
        node().SetLocalScale(scale);
        position.x *= scale;
    } else if (width > viewsWidth) {
        const float extra = width - viewsWidth;
        const auto grid = Get<Grid>();
        // At a width of 800, extra is 60: cells widen by 20 and the row moves 30 to the left.
        grid->cellWidth += extra / 3;
        grid->Reposition();
        position.x -= extra / 2;
    }
    node().SetLocalPosition(position);
}

void AdjustPlayerViewPosition::Start() {
    const float x = viewOutSide->position().x / 3;
    const Vec3 own = node().position();
    // Compared without sign, so it serves both sides: a marker at -900 moves a seat from -250 to
    // -300 but leaves one at -320.
    if (std::abs(x) > std::abs(own.x)) node().SetPosition({x, own.y, 0});
}

void FillWidget::Start() {
    const Vec2 view = World::current().viewSize();
    Widget& widget = *Get<Widget>();
    widget.SetSize({fillWidth ? std::round(view.x - paddingX) : widget.width(),
                    fillHeight ? std::round(view.y - paddingY) : widget.height()});
    const Vec3 own = node().position();
    node().SetPosition({fillWidth ? 0 : own.x, fillHeight ? 0 : own.y, own.z});
}

void FillBoxCollider::Start() {
    // The box is relative to the node, so subtracting the node's position centres it on the
    // world's origin.
    Get<Collider>()->box = Rect::Around(-Vec2(node().position()), World::current().viewSize());
}

void ExpandTransform::Start() {
    if (Widget* widget = node().widget()) widget->SetSize(World::current().screenSize());
}

}  // namespace gorvex
