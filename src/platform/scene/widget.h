// What is drawn, and in which order: by the depth of the nearest panel, then panel by panel, then by widget depth,
// then in tree order. So a layout that sets no depth is painted as it is written. Touches hit in the reverse order.
#pragma once

#include <optional>

#include "platform/graphics/draw_list.h"
#include "platform/scene/component.h"

namespace gorvex {

// The point of a widget that sits on its node, from (0, 0) at the bottom left to (1, 1) at the top right.
namespace Pivot {
inline constexpr Vec2 centre{0.5f, 0.5f};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 right{1, 0.5f};
inline constexpr Vec2 top{0.5f, 1};
inline constexpr Vec2 bottom{0.5f, 0};
inline constexpr Vec2 topLeft{0, 1};
inline constexpr Vec2 topRight{1, 1};
inline constexpr Vec2 bottomLeft{0, 0};
inline constexpr Vec2 bottomRight{1, 0};
}  // namespace Pivot

// A rectangle on a node. The plain widget draws nothing: it gives a group one alpha and one depth.
class Widget : public Component {
public:
    virtual Vec2 size() const { return size_; }
    virtual void SetSize(Vec2 size) { size_ = size; }
    // The size of what it shows.
    virtual Vec2 naturalSize() const { return size(); }
    void FitNaturalSize() { SetSize(naturalSize()); }

    float width() const { return size().x; }
    float height() const { return size().y; }
    Rect localRect() const { return {-pivot * size(), (1.f - pivot) * size()}; }
    Rect worldRect() const { return node().pose().Bounds(localRect()); }

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // tint is the colour with the inherited alpha. Drawing must leave the tree as it is.
    virtual void Draw(DrawList& /*list*/, Color /*tint*/) {}

    Color color;    // the widgets below inherit its alpha
    int depth = 0;  // added to the depth of the widgets above it in the same panel
    Vec2 pivot = Pivot::centre;

private:
    Vec2 size_{0, 0};
};

// A layer of the picture, with one alpha for all that is below it.
class Panel : public Component {
public:
    std::optional<int> depth;  // none: what is below stays in the layer of the panel above
    float alpha = 1;
    std::optional<Rect> clip;  // local; nothing below is drawn or hit outside it
    bool ignoresOuterClip = false;
};

}  // namespace gorvex
