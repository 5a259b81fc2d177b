/*
 * Fills the commentary window for one picture and, once in Wake, widens it on screens well wider
 * than the design.
 */
#include "menus/collection/collection_kaisetu_view.h"

#include <cmath>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float designAspect = 0.5633803f;
constexpr float wideScreenFactor = 1.1f;

}  // namespace

void CollectionKaisetuView::Wake() {
    itemInfo_ = Get<CollectionDetailItemInfo>();
    const Vec2 screen = World::current().screenSize();
    // A 9:16 screen gives 0.5625 / 0.5634 = 1.0 and keeps the layout; 3:4 gives 0.75 / 0.5634 =
    // 1.33, above 1.1, and is widened.
    if (screen.x / screen.y / designAspect > wideScreenFactor) TakeExtraWidth();
}

void CollectionKaisetuView::TakeExtraWidth() {
    const float extra = World::current().viewSize().x - designSize.x;
    const Vec2 growth{std::round(extra), 0};
    textLabel->SetWrapWidth(std::round(textLabel->width() + extra));
    // Half of the extra width goes to the left: 100 more moves the label by 50.
    textLabel->node().SetLocalPosition(textLabel->node().localPosition() - Vec3{extra / 2, 0, 0});
    window->SetSize(window->size() + growth);
    scrollView->SetViewSize(scrollView->node().collider()->localRect().size() + growth);
}

void CollectionKaisetuView::Open(const CollectionManager::Item& item) {
    SetActive(true);
    itemInfo_->SetItem(item, false);
    textLabel->SetText(std::string(item.text));
    window->SetSpriteName(item.isLimited() ? "co_window_b" : "co_window_a");
    // Follows SetText, since the wrapped text decides the label's height.
    scrollView->SetContentHeight(textLabel->height());
    scrollView->SetOffset(0);
}

}  // namespace gorvex
