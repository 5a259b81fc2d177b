// The desktop window that stands for the device's screen. The screen keeps its shape at any size of the window.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/device.h"
#include "platform/graphics/gl_renderer.h"

struct SDL_Window;

namespace gorvex {

class DisplayErrors;

class Window {
public:
    // Raises, with a reason of one line, when there is no display or no OpenGL.
    Window(const std::string& title, ScreenSize screen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetIcon(Image icon);

    // The monitor's pixels for one pixel of the screen.
    float scale() const;
    // Between the window's points, from its top left, and the screen's pixels, from its bottom left.
    Vec2 ToScreen(Vec2 point) const;
    Vec2 ToWindow(Vec2 screenPosition) const;

    GlRenderer& renderer() { return *renderer_; }
    // Set once the connection to the display has broken; nothing drawn reaches it any more.
    static inline std::atomic<bool> isDisplayLost = false;
    // Called where the loss is found, inside the call to the display that met it and on that call's thread, before
    // the call returns: the software renderer, whose buffers went with the display, must not draw on after it.
    static inline std::function<void()> onDisplayLost;
    // Where no onDisplayLost is set, the process ends with this status when the display goes: a failure, until the
    // program says that what it had to do is done or saved.
    static inline std::atomic<int> statusWithoutDisplay = 1;
    // Told the part of the screen that changed since the last frame, in world units, it draws and copies only that
    // part where it can; none draws the whole.
    void Present(const DrawList& list, Vec2 viewSize, const std::optional<Rect>& changed = std::nullopt);

private:
    struct Video {
        Video();
        ~Video();
    };

    Vec2 sizeInPoints() const;
    Vec2 sizeInPixels() const;
    // Where the screen lies in a window of this size.
    Rect Fit(Vec2 size) const;
    // The pixels to draw again, when they are few enough to be copied into the window alone.
    static std::optional<Rect> PartToDraw(const Rect& changed, const Viewport& viewport, glm::ivec2 surface);

    struct SubBufferCopy;

    Vec2 screen_;
    // Made before the display opens and gone after it closes: an error that closing meets (a context or a window that
    // the display has let go already) would have Xlib end the process, before a refused start has said why.
    std::unique_ptr<DisplayErrors> displayErrors_;
    Video video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
    std::optional<GlRenderer> renderer_;
    std::unique_ptr<SubBufferCopy> subBufferCopy_;  // none where the driver cannot copy a part of the frame
    glm::ivec2 presentedSize_{0, 0};
    // The back buffer holds the frame on the screen, as it does after a copy and not always after a swap.
    bool backHoldsShown_ = false;
};

}  // namespace gorvex
