/*
 * Turns SDL events into reports posted to the world's input, and keeps SDL's text input in step
 * with the field that has the text focus. Mouse positions pass through PointerAt, which also
 * stores them, so that a wheel turn is posted at the place where the pointer was last seen.
 */
#include "platform/window/window_input.h"

#include <SDL.h>

namespace gorvex {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    constexpr std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_RETURN, Key::Enter},   {SDLK_KP_ENTER, Key::Enter},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},    {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
    };
    for (const auto& [known, key] : keys) {
        if (known == code) return key;
    }
    return std::nullopt;
}

bool IsPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

}  // namespace

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // PointerAt stores the position that FingerDown then takes from pointer_, so it has to
            // run before the post. A press on the bars beside the screen posts nothing.
            const bool isOnScreen =
                Rect{.max = world_.screenSize()}.Contains(PointerAt(event.button.x, event.button.y));
            if (event.button.button == SDL_BUTTON_LEFT && isOnScreen) Post(Input::FingerDown{pointer_});
            break;
        }
        // Unlike a press, a release is posted wherever it happens, so a drag that has left the
        // screen still ends.
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Post(Input::FingerUp{PointerAt(event.button.x, event.button.y)});
            break;
        case SDL_MOUSEMOTION: Post(Input::FingerMove{PointerAt(event.motion.x, event.motion.y)}); break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.preciseY != 0) Post(Input::Wheel{pointer_, event.wheel.preciseY});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: Post(Input::Text{event.text.text}); break;
        case SDL_TEXTEDITING: Post(Input::Text{event.edit.text, true}); break;
        case SDL_TEXTEDITING_EXT: PostOwnedText(event.editExt.text, true); break;
        case SDL_WINDOWEVENT:
            // A window taken off the display loses the rest of a press: the button comes up elsewhere, unseen, and
            // a press left held would drag with the next move of the mouse.
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN) Post(Input::FingerCancel{});
            break;
        default: break;
    }
}

void WindowInput::FollowTextFocus() {
    const Ref<TextTarget> focus = world_.input().textFocus;
    if (!focus) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        caret_ = {};
        return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    const Rect world = focus->caretWorldRect();
    // World y grows upwards and window y downwards, so the caret's top left corner in the world
    // gives min.
    const Rect caret{window_.ToWindow(world_.WorldToScreen({world.min.x, world.max.y})),
                     window_.ToWindow(world_.WorldToScreen({world.max.x, world.min.y}))};
    // SDL is told only when the caret has moved. Losing the focus empties caret_, so a field that
    // gets the focus later at the same place is reported again.
    if (std::exchange(caret_, caret) == caret) return;
    const glm::ivec2 corner = caret.min, size = caret.size();
    const SDL_Rect area{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
}

void WindowInput::HandleKey(const SDL_KeyboardEvent& event) {
    const bool isDown = event.type == SDL_KEYDOWN;
    const bool isTyping = static_cast<bool>(world_.input().textFocus);
    if (isDown && isTyping && IsPaste(event.keysym)) return PostOwnedText(SDL_GetClipboardText(), false);

    const std::optional<Key> key = KeyOf(event.keysym.sym);
    // Repeats pass only while typing: a held Backspace is posted again and again, a held Escape
    // outside a field just once.
    if (!key || (event.repeat && !isTyping)) return;
    // The Escape that left a text field must not also leave the screen when it comes up.
    if (isDown) pressWasTyping_ = isTyping;
    if (isDown || !pressWasTyping_) Post(Input::KeyChange{*key, isDown});
}

void WindowInput::PostOwnedText(char* text, bool isComposition) {
    const std::unique_ptr<char, void (*)(void*)> owned(text, SDL_free);
    if (text) Post(Input::Text{text, isComposition});
}

// Half a point is added to aim at the middle of a pixel. In a window of the screen's own size, 100
// high, y = 0 becomes 99.5, inside the screen, where 0 itself would give the edge, 100.
Vec2 WindowInput::PointerAt(int x, int y) {
    pointer_ = window_.ToScreen(Vec2{x, y} + 0.5f);
    return pointer_;
}

}  // namespace gorvex
