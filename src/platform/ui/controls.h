// The widgets that a finger or the keyboard works.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/input.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gorvex {

// On a node with a collider. Its child "Face" sinks while pressed and shows "<face>_pressed" or "<face>_disabled"
// where the atlas has them, else a darker tint. The face's sprite name may be changed at any time.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    // A button that is not interactable looks so and still swallows touches.
    void SetInteractable(bool interactable);

    Ref<Sprite> face;
    Ref<Label> caption;
    bool clickSound = true;
    Event<> onClick;

private:
    void Wake() override;
    void OnDisable() override { SetPressed(false); }
    void SetPressed(bool pressed);
    void ShowLook();
    void Click();

    bool interactable_ = true;
    bool pressed_ = false;
};

// A horizontal slider or scroll bar from 0 to 1.
class Slider : public Component {
public:
    float value() const { return value_; }
    // Raises onChange when the value differs.
    void SetValue(float value);
    // The knob's share of the track; 0 keeps the knob's own size.
    void SetBarSize(float share);

    Ref<Sprite> track;
    Ref<Sprite> fill;
    Ref<Sprite> knob;
    // How far the knob's picture reaches from its middle, where it has a margin around it; 0 for half its width.
    // At either end the knob then meets the end of the track, and neither passes the other.
    float knobReach = 0;
    // Where the knob's middle travels from 0 to 1, in the slider's own x, where that is not the whole track (marks
    // along a part of it). A hidden knob is taken to be under the finger.
    struct Lane {
        float from = 0;
        float to = 0;
    };
    std::optional<Lane> lane;
    Event<float> onChange;
    Event<> onRelease;  // at the end of every press, moved or not

private:
    void Wake() override;
    void Press(bool down);
    void FollowFinger();
    void Arrange();
    float FingerX() const;
    Lane ownLane() const;

    float value_ = 0;
    float grip_ = 0;  // from the knob's middle to the finger
};

// A clipped vertical list that follows drags, with momentum, and the wheel. The origin of content is the middle of
// its top edge, so rows have negative y.
class ScrollView : public Component {
public:
    float offset() const { return offset_; }
    void SetOffset(float fromTop);
    void SetViewSize(Vec2 size);
    void SetContentHeight(float height);
    // Scrolls just far enough to show a rectangle of the world.
    void Reveal(const Rect& world);

    Ref<Node> content;
    Ref<Widget> thumb;  // shows the position, while there is anything to scroll

private:
    void Wake() override;
    void OnDisable() override;
    void Update() override;
    Wakeup NextWork() override;
    void Drag(const DragEvent& drag);
    void MoveTo(float fromTop);
    Rect view() const;

    float offset_ = 0;
    float contentHeight_ = 0;
    float speed_ = 0;
    float offsetLastFrame_ = 0;
    bool dragging_ = false;
};

// One line of typed text, with input-method support and paste. Control characters never enter it.
class TextField : public TextTarget {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool hasFocus() const;
    void Focus();
    // Gives up the keyboard and raises onSubmit, if it had the focus.
    void Unfocus();

    void OnText(const std::string& text) override;
    void OnComposition(const std::string& text) override;
    void OnKey(Key key) override;
    Rect caretWorldRect() const override;

    Ref<Label> label;
    Ref<Label> placeholder;
    // Stands where the next character goes while the field has the keys.
    Ref<Widget> caret;
    // Marks the field while it has the keys.
    Ref<Widget> focusMark;
    Ref<Widget> underline;   // of what the input method has not committed yet
    int characterLimit = 0;  // 0 for none
    Event<> onChange;
    Event<> onSubmit;  // Enter, or the focus was lost

private:
    void Wake() override;
    void OnDisable() override;
    void Update() override;
    Wakeup NextWork() override;
    void Edit(const std::u32string& edited, size_t newCursor);
    void Show();

    std::string text_;
    std::string composition_;
    size_t cursor_ = 0;  // in characters
};

}  // namespace gorvex
