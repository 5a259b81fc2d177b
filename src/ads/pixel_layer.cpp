/*
 * Keeps one unit below its node equal to one screen pixel by correcting the node's scale on
 * enabling and in each late update, so that points and button sizes can be given as plain pixel
 * counts.
 */
#include "ads/pixel_layer.h"

#include "platform/ui/build.h"

namespace Orvane::Ad {

using namespace gorvex;

Vec2 PixelLayer::PointAt(Vec2 anchor) {
    return (anchor - 0.5f) * World::current().screenSize();
}

void PixelLayer::Wake() {
    node().Add<Panel>().depth = depth_;
}

void PixelLayer::Fit() {
    const float scale = World::current().unitsPerPixel();
    if (node().localScale().x != scale) node().SetLocalScale(scale);
}

Ref<Label> PixelLayer::AddButton(const ButtonSpec& spec, const Action& onClick) {
    constexpr float edge = 2;
    // Moves the centre inwards so that the button's own anchor point lies on the screen's. With
    // anchor (0,0) and size (100,40), the centre is (50,20) from the lower left corner, and the
    // button's corner meets the screen's.
    const Vec2 centre = PointAt(spec.anchor) + (0.5f - spec.anchor) * spec.size + Vec2{0, spec.offsetY};
    const auto button = ui::Fill(this, {.name = spec.name, .at = centre, .size = spec.size, .color = theme::mist});
    button->node().Add<Collider>().onClick.Add(onClick);
    ui::Fill(button, {.size = spec.size - 2 * edge, .color = theme::navy});
    return ui::Label(button, {.text = spec.name, .maxSize = spec.size});
}

}  // namespace Orvane::Ad
