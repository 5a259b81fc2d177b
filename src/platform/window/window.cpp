#include "platform/window/window.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/window/x_display.h"

namespace gorvex {
namespace {

// The rest is left for the title bar and a margin.
constexpr float shareOfMonitor = 0.92f;
constexpr int smallestSide = 160;

// A frame that changes in more of the window than this is drawn whole and swapped in, in step with the monitor.
constexpr float mostOfWindowCopied = 0.4f;
// Around a change, for what filtering and rounding spread into the pixels next to it.
constexpr float partMargin = 2;

template <typename Function>
Function GlxFunction(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Left to itself, SDL falls back on a window that nobody can see.
const char* DriversWithDisplay() {
    const auto isSet = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (isSet("WAYLAND_DISPLAY")) return isSet("DISPLAY") ? "x11,wayland" : "wayland";
    return "x11";
}

glm::ivec2 FirstSize(Vec2 screen) {
    SDL_Rect monitor;
    if (SDL_GetDisplayUsableBounds(0, &monitor) != 0) return screen;
    const Vec2 room = Vec2{monitor.w, monitor.h} * shareOfMonitor / screen;
    return glm::round(screen * std::min({room.x, room.y, 1.f}));
}

Vec2 AskSize(void (*ask)(SDL_Window*, int*, int*), SDL_Window* window) {
    glm::ivec2 size;
    ask(window, &size.x, &size.y);
    return glm::max(size, 1);
}

}  // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithDisplay());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error(fmt::format("there is no display to open the window on ({})", reason));
    }
    SDL_StopTextInput();
}

Window::Video::~Video() {
    // Closing waits for answers that a display which has gone will never give.
    if (!isDisplayLost) SDL_Quit();
}

// On X, Mesa's drivers copy a part of the back buffer into the window and leave the back buffer as it is, so that a
// frame in which a few digits change costs those digits.
struct Window::SubBufferCopy {
    using Copy = void (*)(Display*, GLXDrawable, int, int, int, int);

    static std::unique_ptr<SubBufferCopy> Find(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
        const auto query = GlxFunction<const char* (*)(Display*, int)>("glXQueryExtensionsString");
        const auto context = GlxFunction<int (*)(Display*, GLXContext, int, int*)>("glXQueryContext");
        const auto copy = GlxFunction<Copy>("glXCopySubBufferMESA");
        if (!query || !context || !copy) return nullptr;
        int screen = 0;
        if (context(info.info.x11.display, static_cast<GLXContext>(SDL_GL_GetCurrentContext()), GLX_SCREEN, &screen) !=
            Success) {
            return nullptr;
        }
        const char* extensions = query(info.info.x11.display, screen);
        if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
        return std::unique_ptr<SubBufferCopy>(new SubBufferCopy{info.info.x11.display, info.info.x11.window, copy});
    }

    // OpenGL counts rows from the bottom.
    void operator()(const Rect& part, glm::ivec2 surface) const {
        const glm::ivec2 size = part.size();
        copy(display, drawable, static_cast<int>(part.min.x), surface.y - static_cast<int>(part.max.y), size.x, size.y);
    }

    Display* display;
    GLXDrawable drawable;
    Copy copy;
};

Window::Window(const std::string& title, ScreenSize screen)
    : screen_(screen.width, screen.height),
      displayErrors_(std::make_unique<DisplayErrors>()),
      window_(nullptr, SDL_DestroyWindow),
      context_(nullptr, SDL_GL_DeleteContext) {
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const glm::ivec2 size = FirstSize(screen_);
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        const std::string refused = DisplayErrors::first();
        throw std::runtime_error(
            fmt::format("cannot open an OpenGL window ({})", refused.empty() ? SDL_GetError() : refused));
    }
    DisplayErrors::SetOpened();
    SDL_SetWindowMinimumSize(window_.get(), smallestSide, smallestSide);
    SDL_GL_SetSwapInterval(1);
    renderer_.emplace();
    subBufferCopy_ = SubBufferCopy::Find(window_.get());
    FollowDisplayLoss(window_.get());
}

Window::~Window() {
    if (!isDisplayLost) return;
    renderer_.reset();
    subBufferCopy_.reset();
    static_cast<void>(context_.release());
    static_cast<void>(window_.release());
}

void Window::SetIcon(Image icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * Image::channels, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

float Window::scale() const {
    return Fit(sizeInPixels()).size().y / screen_.y;
}

Vec2 Window::ToScreen(Vec2 point) const {
    const Rect area = Fit(sizeInPoints());
    return Vec2{point.x - area.min.x, area.max.y - point.y} * screen_ / area.size();
}

Vec2 Window::ToWindow(Vec2 screenPosition) const {
    const Rect area = Fit(sizeInPoints());
    const Vec2 offset = screenPosition * area.size() / screen_;
    return {area.min.x + offset.x, area.max.y - offset.y};
}

void Window::Present(const DrawList& list, Vec2 viewSize, const std::optional<Rect>& changed) {
    if (isDisplayLost) return;
    const glm::ivec2 surface = sizeInPixels();
    const Viewport viewport{viewSize, Fit(surface)};
    const ImageSize pixels{surface.x, surface.y};
    const std::optional<Rect> part =
        changed && subBufferCopy_ && surface == presentedSize_ ? PartToDraw(*changed, viewport, surface) : std::nullopt;
    presentedSize_ = surface;
    if (!part) {
        renderer_->Draw(list, viewport, pixels);
        SDL_GL_SwapWindow(window_.get());
        backHoldsShown_ = false;
        return;
    }
    if (part->size().x <= 0 || part->size().y <= 0) return;
    // After a swap the back buffer may hold an older frame, so it is drawn whole once; the window takes only the part.
    renderer_->Draw(list, viewport, pixels, backHoldsShown_ ? part : std::nullopt);
    (*subBufferCopy_)(*part, surface);
    backHoldsShown_ = true;
}

std::optional<Rect> Window::PartToDraw(const Rect& changed, const Viewport& viewport, glm::ivec2 surface) {
    if (changed.size().x <= 0 || changed.size().y <= 0) return Rect{};
    const Rect part = Rect{glm::floor(viewport.ToPixels({changed.min.x, changed.max.y})) - partMargin,
                           glm::ceil(viewport.ToPixels({changed.max.x, changed.min.y})) + partMargin}
                          .Intersection({{0, 0}, Vec2{surface}});
    const Vec2 size = part.size();
    if (size.x * size.y > mostOfWindowCopied * static_cast<float>(surface.x * surface.y)) return std::nullopt;
    return part;
}

Vec2 Window::sizeInPoints() const {
    return AskSize(SDL_GetWindowSize, window_.get());
}

Vec2 Window::sizeInPixels() const {
    return AskSize(SDL_GL_GetDrawableSize, window_.get());
}

Rect Window::Fit(Vec2 size) const {
    Vec2 fitted = glm::ceil(screen_ * std::min(size.x / screen_.x, size.y / screen_.y));
    // A bar of one pixel is a matter of rounding, and looks like a flaw.
    if (std::max(size.x - fitted.x, size.y - fitted.y) <= 1) fitted = size;
    fitted = glm::min(fitted, size);
    const Vec2 corner = glm::floor((size - fitted) * 0.5f);
    return {corner, corner + fitted};
}

}  // namespace gorvex
