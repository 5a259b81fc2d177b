/*
 * Turns queued finger, wheel and key reports into presses, drags, swipes, clicks and typing. Post
 * fills the queue, and Deliver empties it through the Handle overloads. A finger press lives in
 * shared state from FingerDown to EndPress: the start position and node are noted first, BeginDrag
 * may take the press away from the pressed collider, and EndPress closes the drag before it
 * settles the click.
 */
#include "platform/scene/input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float dragStartUnits = 8;
constexpr float swipeUnits = 80;
constexpr double swipeSeconds = 0.5;

// Walks from the node up through its parents, passing over colliders that are not live or have no
// listener for this event. A wheel turned over a plain child thus reaches the list around it.
template <class EventMember>
Ref<Collider> NearestListening(Node* node, EventMember event) {
    for (; node; node = node->parent()) {
        Collider* collider = node->collider();
        if (collider && collider->isLive() && !(collider->*event).empty()) return collider;
    }
    return nullptr;
}

Ref<Node> NodeAt(Vec2 screenPosition) {
    const Ref<Collider> hit = World::current().HitTest(screenPosition);
    return hit ? &hit->node() : nullptr;
}

float UnitsBetween(Vec2 from, Vec2 to) {
    return glm::distance(from, to) * World::current().unitsPerPixel();
}

}  // namespace

Input& Input::current() {
    return World::current().input();
}

void Input::Post(Report report) {
    const auto isMove = [](const Report& r) { return std::holds_alternative<FingerMove>(r); };
    // Positions are absolute, so dropping the earlier move loses no distance: from x = 8, moves to
    // 10 and then 20 give one delta of 12. Any other report in between keeps both moves.
    if (isMove(report) && !reports_.empty() && isMove(reports_.back())) reports_.pop_back();
    reports_.push_back(std::move(report));
}

void Input::Deliver() {
    pressedKeys_.clear();
    releasedKeys_.clear();
    // The queue is emptied before the handlers run, so a report posted by a handler waits for the
    // next Deliver and does not disturb this loop.
    for (const Report& report : std::exchange(reports_, {})) {
        LogFailure([&] { std::visit([this](const auto& r) { Handle(r); }, report); });
    }
}

bool Input::WasPressed(Key key) const {
    return std::ranges::count(pressedKeys_, key) > 0;
}

bool Input::WasReleased(Key key) const {
    return std::ranges::count(releasedKeys_, key) > 0;
}

void Input::Handle(const FingerDown& report) {
    // A second down without an up first ends the old press as a release at its last position.
    if (fingerDown_) Handle(FingerUp{position_});
    fingerDown_ = true;
    position_ = start_ = report.position;
    startTime_ = Time::realNow();
    startNode_ = NodeAt(position_);
    pressed_ = startNode_ ? startNode_->collider() : nullptr;
    overPressed_ = true;
    onFingerDown({position_});
    if (pressed_) pressed_->onPress(true);
}

void Input::Handle(const FingerMove& report) {
    if (!fingerDown_ || report.position == position_) return;
    const Vec2 delta = report.position - position_;
    position_ = report.position;
    onFingerMove({position_, delta});

    if (dragging_) {
        SendDrag(DragEvent::Phase::Moved, delta);
    } else if (UnitsBetween(start_, position_) > dragStartUnits) {
        BeginDrag();
    }
    if (!pressed_) return;
    // Remembers whether the finger was over the collider, so onDragOut comes once per leaving and
    // can come again after a return.
    const bool wasOver = std::exchange(overPressed_, World::current().HitTest(position_) == pressed_);
    if (wasOver && !overPressed_) pressed_->onDragOut();
}

void Input::Handle(const FingerUp& report) {
    if (!fingerDown_) return;
    // The last stretch counts as a move. At one unit per pixel, a down at x = 0 and an up at x =
    // 100 still begin a drag here, which EndPress can then take for a swipe.
    Handle(FingerMove{report.position});
    EndPress(true);
}

void Input::Handle(const FingerCancel&) {
    if (fingerDown_) EndPress(false);
}

void Input::EndPress(bool isRelease) {
    fingerDown_ = false;
    onFingerUp({position_});

    if (std::exchange(dragging_, false)) {
        SendDrag(DragEvent::Phase::Ended, {0, 0});
        const bool quick = Time::realNow() - startTime_ < swipeSeconds;
        if (isRelease && quick && UnitsBetween(start_, position_) > swipeUnits) onSwipe(position_ - start_);
    }
    if (const Ref<Collider> released = std::exchange(pressed_, nullptr)) {
        // The hit is tested before onPress(false) runs, because its listeners may change the
        // scene; isLive is asked afterwards for the same reason.
        const bool clicked = isRelease && World::current().HitTest(position_) == released;
        released->onPress(false);
        if (clicked && released->isLive()) released->onClick();
    }
}

void Input::Handle(const Wheel& report) {
    if (const auto taker = NearestListening(NodeAt(report.position).get(), &Collider::onWheel)) {
        taker->onWheel(report.notches);
    }
}

void Input::Handle(const KeyChange& report) {
    if (!textFocus) {
        (report.down ? pressedKeys_ : releasedKeys_).push_back(report.key);
    } else if (report.down) {
        textFocus->OnKey(report.key);
    }
}

void Input::Handle(const Text& report) {
    if (!textFocus) return;
    report.isComposition ? textFocus->OnComposition(report.text) : textFocus->OnText(report.text);
}

void Input::BeginDrag() {
    dragging_ = true;
    dragTaker_ = NearestListening(startNode_.get(), &Collider::onDrag);
    // Another collider that takes the drag ends the press, and with pressed_ empty EndPress sends
    // no click. If the pressed collider takes the drag itself, or nobody does, a click remains
    // possible.
    if (dragTaker_ && pressed_ && dragTaker_ != pressed_) std::exchange(pressed_, nullptr)->onPress(false);
    // The first delta covers the whole way from the start, so the deltas of a drag add up to its
    // full path.
    SendDrag(DragEvent::Phase::Began, position_ - start_);
}

void Input::SendDrag(DragEvent::Phase phase, Vec2 delta) {
    const DragEvent event{phase, position_, delta, start_, startNode_};
    if (dragTaker_) dragTaker_->onDrag(event);
    onDrag(event);
}

}  // namespace gorvex
