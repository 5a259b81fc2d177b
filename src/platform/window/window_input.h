// Turns the mouse into a finger, and the keyboard into the back key and typing.
#pragma once

#include "platform/scene/world.h"
#include "platform/window/window.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace gorvex {

class WindowInput {
public:
    WindowInput(const Window& window, World& world) : window_(window), world_(world) {}

    void Handle(const SDL_Event& event);
    // After a frame: the input method is on, and beside the caret, while something has the text focus.
    void FollowTextFocus();

private:
    void HandleKey(const SDL_KeyboardEvent& event);
    void PostOwnedText(char* text, bool isComposition);
    void Post(Input::Report report) { world_.input().Post(std::move(report)); }
    Vec2 PointerAt(int x, int y);

    const Window& window_;
    World& world_;
    Vec2 pointer_{0, 0};
    Rect caret_;
    bool pressWasTyping_ = false;
};

}  // namespace gorvex
