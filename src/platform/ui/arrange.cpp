/*
 * Positions nodes by the view size or by cell counts, and moves or recolours them over time.
 * Anchor and Grid compute once a call, so a later change of view or children shows only after
 * another Apply or Reposition. SpringPosition and ColorTween advance in Update and disable
 * themselves at the end.
 */
#include "platform/ui/arrange.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

// An exponential approach never quite gets there, so the spring snaps to its goal within this
// distance.
constexpr float springRestUnits = 0.1f;

// In the order of Anchor::Side, as fractions of the screen from its centre.
constexpr Vec2 sidePlaces[] = {{-0.5f, -0.5f}, {-0.5f, 0},    {-0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0},      {0.5f, -0.5f}, {0, -0.5f},    {0, 0}};

}  // namespace

Ref<UIRoot> UIRoot::Find() {
    // By component, so that it is found while its own layout is still being built.
    for (const Ref<UIRoot>& root : World::current().root().GetAllInChildren<UIRoot>()) {
        if (root->activeInHierarchy()) return root;
    }
    return nullptr;
}

int UIRoot::manualHeight() const {
    return static_cast<int>(std::lround(World::current().viewSize().y));
}

void UIRoot::SetManualHeight(int height) {
    World::current().SetViewHeight(static_cast<float>(height));
}

float UIRoot::pixelSizeAdjustment() const {
    return World::current().unitsPerPixel();
}

void UIRoot::Wake() {
    node().tag = "UIRoot";
}

void Anchor::Apply() {
    // On a 1000 by 600 view, TopRight with an offset of {-0.1, 0} gives {400, 300}. The node keeps
    // its depth in z.
    const Vec2 place = (sidePlaces[static_cast<int>(side)] + relativeOffset) * World::current().viewSize();
    node().SetPosition({place, node().position().z});
}

void Grid::Reposition() {
    std::vector<Node*> cells;
    for (const auto& child : node().children()) {
        if (child->activeSelf()) cells.push_back(child.get());
    }
    // With no cells perRow would be 0, and the divisions below would fail.
    if (cells.empty()) return;

    const int count = static_cast<int>(cells.size());
    const int perRow = columns > 0 ? std::min(columns, count) : count;
    const Vec2 step{cellWidth, -cellHeight};
    // Five cells of 100 by 100 in 3 columns span 2 steps across and 1 down, so the first sits at
    // {-100, 50}. A short last row still starts at the left.
    const Vec2 first = centred ? Vec2{perRow - 1, (count - 1) / perRow} * step * -0.5f : Vec2{0, 0};
    for (int index = 0; index < count; ++index) {
        cells[index]->SetLocalPosition(first + Vec2{index % perRow, index / perRow} * step);
    }
}

void SpringPosition::Update() {
    // The decay depends on elapsed time, not on the number of frames: at strength 10, 0.1 seconds
    // leave about 37% of the way.
    const Vec3 rest = (node().localPosition() - goal) * std::exp(-strength * Time::deltaTime());
    const bool arrived = glm::length(rest) < springRestUnits;
    node().SetLocalPosition(arrived ? goal : goal + rest);
    if (arrived) SetEnabled(false);
}

ColorTween& ColorTween::Begin(AnyNode node, float duration, Color to) {
    Widget& widget = *Ref<Widget>(node->widget());
    // Reusing the node's tween makes a second Begin start from the colour reached so far, instead
    // of two tweens competing for the widget.
    auto& tween = node->GetOrAdd<ColorTween>();
    tween.from_ = widget.color;
    tween.to_ = to;
    tween.duration_ = duration;
    tween.time_ = 0;
    tween.SetEnabled(duration > 0);
    // A tween without duration is finished here and stays disabled, so Update does not divide by
    // zero.
    if (duration <= 0) widget.color = to;
    return tween;
}

void ColorTween::Update() {
    time_ += Time::deltaTime();
    const bool done = time_ >= duration_;
    if (Widget* widget = node().widget()) widget->color = done ? to_ : Lerp(from_, to_, time_ / duration_);
    if (done) SetEnabled(false);
}

}  // namespace gorvex
