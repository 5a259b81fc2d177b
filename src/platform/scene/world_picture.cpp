// The tree as a picture: what is drawn over what, and so what a touch hits.
#include <algorithm>
#include <tuple>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

// Half a step of an 8-bit channel; anything fainter would round to nothing, so Draw leaves it out.
constexpr float faintestAlpha = 0.5f / 255;

}  // namespace

bool World::Placement::IsBehind(const Placement& other) const {
    return std::tie(panelDepth, panelOrder, depth, treeOrder) <
           std::tie(other.panelDepth, other.panelOrder, other.depth, other.treeOrder);
}

// The placement is passed by value, so what a node adds reaches its own subtree and not its
// siblings, while order counts on through the whole walk.
template <class Visitor>
void World::Place(Node& node, Placement place, int& order, Visitor& visitor) {
    place.node = &node;
    place.treeOrder = ++order;
    if (const Panel* panel = node.panel(); panel && panel->enabled()) {
        // A panel with a depth opens a layer and starts widget depths afresh. Under one of depth 2
        // that is seventh in the tree, a widget of depth 3 with a child of depth 1 places the
        // child at (2, 7, 4).
        if (panel->depth) {
            place.panelDepth = *panel->depth;
            place.panelOrder = order;
            place.depth = 0;
        }
        place.alpha *= panel->alpha;
        if (panel->ignoresOuterClip) place.clip.reset();
        if (panel->clip) {
            const Rect own = node.pose().Bounds(*panel->clip);
            place.clip = place.clip ? place.clip->Intersection(own) : own;
        }
    }
    // Unlike a panel, a disabled widget still passes on its depth and alpha; Draw only leaves out
    // its own picture.
    if (const Widget* widget = node.widget()) {
        place.depth += widget->depth;
        place.alpha *= widget->color.a;
    }
    visitor(place);
    for (const auto& child : node.children()) {
        if (child->activeSelf()) Place(*child, place, order, visitor);
    }
}

void World::Draw(DrawList& list) {
    placements_.clear();
    auto collect = [this](const Placement& place) {
        const Widget* widget = place.node->widget();
        if (widget && widget->enabled() && place.alpha >= faintestAlpha) placements_.push_back(place);
    };
    int order = 0;
    Place(*root_, {}, order, collect);
    const auto isBehind = [](const Placement& a, const Placement& b) { return a.IsBehind(b); };
    // The walk collects in tree order, so without depths the list is sorted already.
    if (!std::ranges::is_sorted(placements_, isBehind)) std::ranges::sort(placements_, isBehind);

    list.Clear();
    for (const Placement& place : placements_) {
        Widget& widget = *place.node->widget();
        list.SetClip(place.clip);
        LogFailure([&] { widget.Draw(list, widget.color.WithAlpha(place.alpha)); });
    }
}

Ref<Collider> World::HitTest(Vec2 screenPosition) {
    const Vec2 world = ScreenToWorld(screenPosition);
    std::optional<Placement> top;
    auto test = [&](const Placement& place) {
        const Collider* collider = place.node->collider();
        if (!collider || !collider->isLive() || (place.clip && !place.clip->Contains(world))) return;
        // The shape is tested last, and only for a collider in front of the best so far. Alpha
        // plays no part, so a collider on a faded widget can still be hit.
        if ((!top || top->IsBehind(place)) && collider->Contains(world)) top = place;
    };
    int order = 0;
    Place(*root_, {}, order, test);
    return top ? top->node->collider() : nullptr;
}

}  // namespace gorvex
