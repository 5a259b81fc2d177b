// The parts with which both the collection and the prize machine show one picture.
#pragma once

#include "menus/collection/collection_detail_item_view.h"
#include "menus/collection/collection_kaisetu_view.h"
#include "menus/collection/collection_zoom_view.h"
#include "platform/ui/build.h"

namespace gorvex::ui {

// Panel depths. The framed picture lies over the commentary window, which holds it and lets it be tapped.
namespace picture_layer {
inline constexpr int view = 10;
inline constexpr int commentary = 20;
inline constexpr int picture = 30;
inline constexpr int zoom = 40;
inline constexpr int sharing = 50;
inline constexpr int blocker = 60;
}  // namespace picture_layer

// Right-aligned on its position.
Ref<Price> PriceLabel(AnyNode parent, Vec2 at, float size, float maxWidth);

// A sprite that has no atlas until its set is loaded.
Ref<gorvex::Sprite> Canvas(AnyNode parent, Vec2 size = {0, 0});

struct FramedPictureSpec {
    Vec2 at{0, 0};
    float scale = 1;
    int layer = picture_layer::picture;
    bool active = true;
};
Ref<CollectionDetailItemView> FramedPicture(AnyNode parent, const FramedPictureSpec& spec, Action onTap = {});

// The plaque, 584x204, with everything that `info` can tell.
void InfoPanel(AnyNode parent, Vec2 at, CollectionDetailItemInfo& info);

// Both start hidden.
Ref<CollectionKaisetuView> KaisetuView(AnyNode parent);
Ref<CollectionZoomView> ZoomView(AnyNode parent);

}  // namespace gorvex::ui
