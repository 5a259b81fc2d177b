/*
 * Sizes a frame round a picture and flies the two together between frames. SetItemSprite must come
 * before a zoom out of or onto a frame, whose scale is worked out from the size it gives gaku.
 * Wake records the place and scale to which ZoomFrom returns.
 */
#include "menus/collection/collection_detail_item_view.h"

#include <glm/common.hpp>

namespace gorvex {
namespace {

constexpr Vec2 leafReach{19, 19};
constexpr Vec2 shadowReach{56, 56};

// The largest scale that fits size into room with its proportions kept: 760 x 360 in 380 x 360
// gives min(0.5, 1) = 0.5, so 380 x 180. A zero side would divide by zero, hence the early return
// in SetItemSprite.
float FitFactor(Vec2 size, Vec2 room) {
    return std::min(room.x / size.x, room.y / size.y);
}

}  // namespace

void PictureFrame::SetSize(Vec2 size) {
    Widget::SetSize(size);
    // One carving for each format keeps the beads round.
    carving->SetSpriteName(size.x > size.y ? "frame_wide" : "frame_upright");
    carving->SetSize(size + leafReach);
    shadow->SetSize(size + shadowReach);
    crest->SetLocalPosition(Vec2{0, size.y / 2});
}

void CollectionDetailItemView::Wake() {
    posDefault_ = itemRoot->localPosition();
    scaleDefault_ = itemRoot->localScale();
}

void CollectionDetailItemView::SetItemSprite(AtlasPtr atlas, std::string spriteName) {
    item->SetAtlas(std::move(atlas));
    item->SetSpriteName(std::move(spriteName));
    const Vec2 natural = item->naturalSize();
    if (natural.x <= 0 || natural.y <= 0) return;
    const Vec2 size = natural * FitFactor(natural, sizeLimit);
    item->SetSize(glm::round(size));
    gaku->SetSize(glm::round(size + gakuSizeOffset));
}

MyTween& CollectionDetailItemView::ZoomFrom(const Ref<Widget>& frame, float time) {
    if (frame) {
        const float scale = frame->height() / gaku->height();
        itemRoot->SetPosition(frame->node().position());
        itemRoot->SetLocalScale({scale, scale, 1});
    }
    return MyTween::Add(itemRoot, time).Move(posDefault_).Scale(scaleDefault_);
}

MyTween& CollectionDetailItemView::ZoomTo(const Ref<Widget>& frame, float time) {
    const float scale = FitFactor(gaku->size(), frame->size());
    // The tween moves in local coordinates, so the frame's world position is converted into those
    // of itemRoot's parent.
    const Vec3 target = itemRoot->parent()->ToLocal(frame->node().position());
    return MyTween::Add(itemRoot, time).Move(target).Scale(Vec3{scale, scale, 1});
}

}  // namespace gorvex
