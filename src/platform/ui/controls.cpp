/*
 * Turns what the finger and the wheel do to a node's collider into presses, values and scrolling.
 * In Wake each control hooks its handlers onto the collider; the handlers then pass through one
 * method that keeps state and picture in step: SetPressed for a button, SetValue for a slider,
 * MoveTo for a scroll view. Whoever builds a control sets its parts after adding it. Button and
 * Slider skip their layout while parts are missing, but a scroll view needs its content, panel and
 * collider before it is moved.
 */
#include "platform/ui/controls.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr float pressDepth = 4;
constexpr float disabledCaptionLevel = 0.62f;

constexpr float scrollFriction = 4;  // a second
constexpr float slowestScroll = 12;  // units a second
constexpr float speedSmoothing = 0.4f;
constexpr float unitsPerNotch = 88;
constexpr float shortestThumb = 40;

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
    return node.ToLocal({World::current().ScreenToWorld(screen), 0});
}

}  // namespace

void Button::SetInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) == interactable) return;
    // Lifts a face that is held down at this moment, so that it does not stay sunk while disabled.
    SetPressed(false);
    ShowLook();
    if (caption) caption->color = Color::Grey(interactable ? 1 : disabledCaptionLevel, caption->alpha());
}

void Button::Wake() {
    auto& collider = node().GetOrAdd<Collider>();
    collider.onPress.Add(*this, [this](bool down) { SetPressed(down && interactable_ && isLive()); });
    collider.onDragOut.Add(*this, [this] { SetPressed(false); });
    collider.onClick.Add(*this, [this] { Click(); });
}

void Button::SetPressed(bool pressed) {
    // The face moves relative to where it stands, so only a real change may pass: two presses in a
    // row would sink it by 8 instead of 4.
    if (std::exchange(pressed_, pressed) == pressed || !face) return;
    face->node().SetLocalPosition(face->node().localPosition() + Vec3{0, pressed ? -pressDepth : pressDepth, 0});
    ShowLook();
}

void Button::ShowLook() {
    if (!face) return;
    const Sprite::Look enabledLook = pressed_ ? Sprite::Look::Pressed : Sprite::Look::Normal;
    face->SetLook(interactable_ ? enabledLook : Sprite::Look::Disabled);
}

void Button::Click() {
    if (!interactable_ || !isLive()) return;
    if (clickSound) Audio::PlayClick();
    onClick();
}

void Slider::SetValue(float value) {
    // Limits to 0 to 1; NaN fails the comparison and becomes 0.
    value = value > 0 ? std::min(value, 1.f) : 0;
    const bool changed = std::exchange(value_, value) != value;
    Arrange();
    if (changed) onChange(value);
}

void Slider::SetBarSize(float share) {
    // Measured from the natural size and not the present one, so a bar that has grown can shrink
    // again. A share of 0.25 on a track of 400 gives 100, if the knob is not naturally wider.
    const float own = knob->naturalSize().x;
    knob->SetSize({std::max(own, track->width() * std::min(share, 1.f)), knob->height()});
    Arrange();
}

void Slider::Wake() {
    auto& collider = node().GetOrAdd<Collider>();
    collider.onPress.Add(*this, [this](bool down) { Press(down); });
    collider.onDrag.Add(*this, [this](const DragEvent&) { FollowFinger(); });
    Arrange();
}

void Slider::Press(bool down) {
    if (!isLive()) return;
    if (!down) return onRelease();
    const float fromKnob = FingerX() - knob->node().localPosition().x;
    const bool onKnob = knob->node().activeSelf() && std::abs(fromKnob) <= knob->width() / 2;
    // Keeps the knob from jumping: gripped 8 right of its middle, it stays 8 behind the finger. A
    // press beside it brings its middle to the finger.
    grip_ = onKnob ? fromKnob : 0;
    if (!onKnob) FollowFinger();
}

void Slider::FollowFinger() {
    const auto [from, to] = ownLane();
    // With a track of 260 and a reach of 20 the lane runs from -110 to 110, so a finger at 55 with
    // no grip gives 165 / 220 = 0.75. A lane without length leaves the value alone.
    if (isLive() && to > from) SetValue((FingerX() - grip_ - from) / (to - from));
}

void Slider::Arrange() {
    if (!track || !knob) return;
    const auto [from, to] = ownLane();
    const float x = std::lerp(from, to, value_);
    knob->node().SetLocalPosition(Vec2{x, knob->node().localPosition().y});
    if (fill) fill->SetSize({x - fill->node().localPosition().x, fill->height()});
}

float Slider::FingerX() const {
    return ScreenToLocal(node(), Input::current().fingerPosition()).x;
}

Slider::Lane Slider::ownLane() const {
    if (lane) return *lane;
    const float reach = knobReach > 0 ? knobReach : knob->width() / 2;
    const float travel = std::max(track->width() - 2 * reach, 0.f);
    return {-travel / 2, travel / 2};
}

void ScrollView::SetOffset(float fromTop) {
    speed_ = 0;
    MoveTo(fromTop);
}

void ScrollView::SetViewSize(Vec2 size) {
    node().panel()->clip = node().collider()->box = Rect::Around({0, 0}, size);
    MoveTo(offset_);
}

void ScrollView::SetContentHeight(float height) {
    contentHeight_ = height;
    MoveTo(offset_);
}

void ScrollView::Reveal(const Rect& world) {
    const float above = node().ToLocal({world.max, 0}).y - view().max.y;
    const float below = view().min.y - node().ToLocal({world.min, 0}).y;
    if (above > 0) {
        SetOffset(offset_ - above);
    } else if (below > 0) {
        // The second limit keeps the rectangle's top in view. In a view from 400 to -400, a row
        // from 100 to -900 is 500 too low, but scrolls by 300, which brings its top to the upper
        // edge.
        SetOffset(offset_ + std::min(below, -above));
    }
}

void ScrollView::Wake() {
    auto& collider = node().GetOrAdd<Collider>();
    collider.onDrag.Add(*this, [this](const DragEvent& drag) { Drag(drag); });
    collider.onWheel.Add(*this, [this](float notches) {
        if (isLive()) SetOffset(offset_ - notches * unitsPerNotch);
    });
    Input::current().onFingerDown.Add(*this, [this](const FingerEvent&) { speed_ = 0; });
}

void ScrollView::OnDisable() {
    dragging_ = false;
    speed_ = 0;
}

// A finger held still goes on slowing the view down, for when it lets go.
Wakeup ScrollView::NextWork() {
    return dragging_ || std::abs(speed_) > slowestScroll ? Wakeup::Now() : Wakeup::Never();
}

void ScrollView::Update() {
    const float seconds = Time::deltaTime();
    if (seconds <= 0) return;
    if (dragging_) {
        // Speed comes from the clamped offset, so pulling against an end builds up none. Moving 12
        // units in 1/60 s is 720 a second, of which the first frame takes 0.4, or 288.
        speed_ = std::lerp(speed_, (offset_ - offsetLastFrame_) / seconds, speedSmoothing);
    } else if (std::abs(speed_) > slowestScroll) {
        MoveTo(offset_ + speed_ * seconds);
        // Exponential, so that the slowing over a second does not depend on the frame rate.
        speed_ *= std::exp(-scrollFriction * seconds);
    }
    offsetLastFrame_ = offset_;
}

void ScrollView::Drag(const DragEvent& drag) {
    if (!isLive()) return;
    dragging_ = drag.phase != DragEvent::Phase::Ended;
    // Both ends of the step are converted to local units, so the content keeps up with the finger
    // at any scale of the view.
    MoveTo(offset_ + ScreenToLocal(node(), drag.position).y - ScreenToLocal(node(), drag.position - drag.delta).y);
}

void ScrollView::MoveTo(float fromTop) {
    const Rect window = view();
    const float height = window.size().y;
    const float range = std::max(contentHeight_ - height, 0.f);
    offset_ = std::clamp(fromTop, 0.f, range);
    content->SetLocalPosition(Vec2{0, window.max.y + offset_});

    if (!thumb) return;
    thumb->SetActive(range > 0);
    if (range <= 0) return;
    // Content of 2000 in a view of 800 has a range of 1200 and a thumb of 320; at offset 600 the
    // thumb's top is at 400 - 480 / 2 = 160. The height is above zero here, since range is.
    const float length = std::max(height * height / contentHeight_, shortestThumb);
    thumb->SetSize({thumb->width(), length});
    thumb->node().SetLocalPosition(Vec2{window.max.x, window.max.y - (height - length) * offset_ / range});
}

Rect ScrollView::view() const {
    return node().panel()->clip.value_or(Rect{});
}

}  // namespace gorvex
