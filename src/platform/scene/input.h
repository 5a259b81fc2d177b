// The finger and the keys. The window (or a test) reports what happens; the world delivers it at the start of the
// next frame, to the colliders under the finger and to whoever listens here.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/scene/collider.h"

namespace gorvex {

// Escape is the phone's back key.
enum class Key { Escape, Backspace, Delete, Enter, Left, Right, Home, End };

// What has the keyboard: a text field.
class TextTarget : public Component {
public:
    virtual void OnText(const std::string& text) = 0;         // typed or pasted
    virtual void OnComposition(const std::string& text) = 0;  // what the input method has not committed yet
    virtual void OnKey(Key key) = 0;
    virtual Rect caretWorldRect() const = 0;
};

class Input {
public:
    struct FingerDown {
        Vec2 position;
    };
    struct FingerMove {
        Vec2 position;
    };
    struct FingerUp {
        Vec2 position;
    };
    // The press ends where the finger was, with no click or swipe: the window went away under it, and its release
    // will not come.
    struct FingerCancel {};
    struct Wheel {
        Vec2 position;
        float notches;
    };
    struct KeyChange {
        Key key;
        bool down;
    };
    struct Text {
        std::string text;
        bool isComposition = false;
    };
    using Report = std::variant<FingerDown, FingerMove, FingerUp, FingerCancel, Wheel, KeyChange, Text>;

    static Input& current();

    // Moves that follow each other within a frame arrive as one.
    void Post(Report report);
    void Deliver();

    bool isFingerDown() const { return fingerDown_; }
    Vec2 fingerPosition() const { return position_; }
    // In this frame. Keys that went to the text focus do not count.
    bool WasPressed(Key key) const;
    bool WasReleased(Key key) const;

    Event<const FingerEvent&> onFingerDown;
    Event<const FingerEvent&> onFingerMove;
    Event<const FingerEvent&> onFingerUp;
    Event<const DragEvent&> onDrag;
    Event<Vec2> onSwipe;  // a quick, long drag; gives its way in pixels

    Ref<TextTarget> textFocus;

private:
    void Handle(const FingerDown& report);
    void Handle(const FingerMove& report);
    void Handle(const FingerUp& report);
    void Handle(const FingerCancel& report);
    void Handle(const Wheel& report);
    void Handle(const KeyChange& report);
    void Handle(const Text& report);
    // A release that is a cancel neither clicks nor swipes.
    void EndPress(bool isRelease);
    void BeginDrag();
    void SendDrag(DragEvent::Phase phase, Vec2 delta);

    std::vector<Report> reports_;
    std::vector<Key> pressedKeys_;
    std::vector<Key> releasedKeys_;
    Vec2 position_{0, 0};
    Vec2 start_{0, 0};
    double startTime_ = 0;
    Ref<Node> startNode_;
    Ref<Collider> pressed_;
    Ref<Collider> dragTaker_;
    bool fingerDown_ = false;
    bool overPressed_ = false;
    bool dragging_ = false;
};

}  // namespace gorvex
