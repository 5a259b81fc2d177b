// Finding nodes, and the driver's finger and keys.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

// Matches from the end. For "Dialog/Yes" a node "Yes" leaves "Dialog/", the slash goes, and some
// ancestor has to match "Dialog"; nodes in between may have other names. A node "Yes" does not
// match "OkYes", since what remains does not end in a slash.
bool IsNamed(const Node& node, std::string_view name) {
    if (!name.ends_with(node.name)) return false;
    name.remove_suffix(node.name.size());
    if (name.empty()) return true;
    if (!name.ends_with('/')) return false;
    name.remove_suffix(1);
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (IsNamed(*above, name)) return true;
    }
    return false;
}

Ref<Collider> ColliderOf(Node& node) {
    // The node's own collider wins even when it is not live, so a switched-off button is reported
    // as such and a child is not tapped in its place.
    if (node.collider()) return node.collider();
    for (const Ref<Collider>& collider : node.GetAllInChildren<Collider>()) {
        if (collider->isLive()) return collider;
    }
    return nullptr;
}

// share runs from (0, 0) to (1, 1) across the box.
Vec2 PointIn(const Collider& collider, Vec2 share) {
    // The share is taken in the collider's own box and then put through the node's pose, so the
    // point follows the node wherever the pose takes it.
    const Rect box = collider.localRect();
    return collider.node().pose().Flat(box.min + box.size() * share);
}

}  // namespace

std::vector<Ref<Node>> SceneDriver::FindAll(std::string_view name) {
    std::vector<Ref<Node>> found;
    root().Visit([&](Node& node) {
        if (node.activeInHierarchy() && IsNamed(node, name)) found.emplace_back(node);
    });
    return found;
}

Node& SceneDriver::Find(std::string_view name) {
    const auto found = FindAll(name);
    if (found.empty()) {
        throw std::runtime_error(fmt::format("no \"{}\" is shown on the screen \"{}\"", name, world_->screenName()));
    }
    return *found.front();
}

// The centre first, then ever finer grids: a card in a fan shows only a strip.
std::optional<Vec2> SceneDriver::OpenPoint(Node& node) {
    const Ref<Collider> collider = ColliderOf(node);
    if (!collider || !collider->isLive()) return std::nullopt;
    const Rect view = Rect::Around({0, 0}, world_->viewSize());
    // At most 1 + 16 + 256 points are tried, each in the middle of its cell. With 4 cells a side,
    // i = 5 is column 1, row 1, so the share is 1.5 / 4 = 0.375 both ways.
    for (const int cells : {1, 4, 16}) {
        for (int i = 0; i < cells * cells; ++i) {
            const Vec2 point = PointIn(*collider, (Vec2{i % cells, i / cells} + 0.5f) / static_cast<float>(cells));
            // The hit test has to return this very collider; a point where something else lies on
            // top does not count.
            if (view.Contains(point) && world_->HitTest(world_->WorldToScreen(point)) == collider) return point;
        }
    }
    return std::nullopt;
}

std::string SceneDriver::WhyNotTappable(Node& node) {
    const Ref<Collider> collider = ColliderOf(node);
    if (!collider) return "it has no collider";
    if (!collider->isLive()) return "its collider is hidden or switched off";
    // Looks at the centre only, and expects OpenPoint to have failed already. If the hit test
    // finds nothing here, or finds the collider itself outside the view, the last message applies.
    const Vec2 centre = PointIn(*collider, Pivot::centre);
    const Ref<Collider> cover = world_->HitTest(world_->WorldToScreen(centre));
    if (cover && cover != collider) return "it is covered by " + cover->node().path();
    return fmt::format("at ({}, {}) it is off the screen, clipped or without size", centre.x, centre.y);
}

Vec2 SceneDriver::PointOn(AnyNode node) {
    if (const auto point = OpenPoint(*node)) return *point;
    throw std::runtime_error(fmt::format("cannot touch {}: {}", node->path(), WhyNotTappable(*node)));
}

bool SceneDriver::CanTap(std::string_view name) {
    return std::ranges::any_of(FindAll(name), [this](const Ref<Node>& node) { return CanTap(node); });
}

void SceneDriver::Tap(std::string_view name) {
    // Several nodes may share a name, and the first that can be touched is taken. If none can, the
    // call below raises with the reason for the first one found, or because none is shown.
    for (const Ref<Node>& node : FindAll(name)) {
        if (CanTap(node)) return Tap(node);
    }
    Tap(Find(name));
}

void SceneDriver::Tap(AnyNode node) {
    TapAt(PointOn(node));
}

void SceneDriver::TapWhenReady(std::string_view name, double limit, Where where) {
    // Searching a covered node for an open point is dear, so not in every frame.
    constexpr int framesBetweenLooks = 6;
    int frame = 0;
    // The count goes up in each frame, but the search runs only in frames 0, 6, 12 and so on. No
    // frame passes between a successful look and the tap.
    if (TryRunUntil([&] { return frame++ % framesBetweenLooks == 0 && CanTap(name); }, limit)) return Tap(name);
    throw std::runtime_error(fmt::format("{}:{}: cannot touch \"{}\" after {} s: {}", where.file_name(), where.line(),
                                         name, limit, IsShown(name) ? WhyNotTappable(Find(name)) : "it is not shown"));
}

void SceneDriver::TapAt(Vec2 point) {
    // Down and up within one frame would be missed by whoever watches the finger from an update.
    Press(point);
    Release();
}

void SceneDriver::Press(Vec2 point) {
    // Kept in screen coordinates, so Release lifts the finger where it last was, even if the view
    // has moved in the meantime.
    finger_ = world_->WorldToScreen(point);
    Post(Input::FingerDown{finger_});
}

void SceneDriver::Move(Vec2 point) {
    finger_ = world_->WorldToScreen(point);
    Post(Input::FingerMove{finger_});
}

void SceneDriver::Release() {
    Post(Input::FingerUp{finger_});
}

void SceneDriver::Drag(Vec2 from, Vec2 to, double seconds) {
    // At least one move, so that even a drag of 0 s reaches its end. The default 0.2 s at 1/60
    // makes 12 moves, 14 frames with the press and the release.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    Press(from);
    for (int i = 1; i <= moves; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    Release();
}

void SceneDriver::Wheel(Vec2 point, float notches) {
    Post(Input::Wheel{world_->WorldToScreen(point), notches});
}

void SceneDriver::PressKey(Key key) {
    // Down and up are posted apart, so the key is held for a frame.
    Post(Input::KeyChange{key, true});
    Post(Input::KeyChange{key, false});
}

void SceneDriver::Type(std::string text) {
    if (!world_->input().textFocus) throw std::runtime_error("cannot type: no text field has the keyboard");
    Post(Input::Text{std::move(text)});
}

void SceneDriver::Post(Input::Report report) {
    // The report is queued before the step, so the frame that follows sees it.
    world_->input().Post(std::move(report));
    Step();
}

}  // namespace gorvex::test
