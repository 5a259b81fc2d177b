#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace gorvex {
namespace {

// The rest is left for the title bar and a margin.
constexpr float shareOfMonitor = 0.92f;
constexpr int smallestSide = 160;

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
    SDL_Quit();
}

Window::Window(const std::string& title, ScreenSize screen)
    : screen_(screen.width, screen.height),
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
    if (!context_) throw std::runtime_error(fmt::format("cannot open an OpenGL window ({})", SDL_GetError()));
    SDL_SetWindowMinimumSize(window_.get(), smallestSide, smallestSide);
    SDL_GL_SetSwapInterval(1);
    renderer_.emplace();
}

Window::~Window() = default;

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

void Window::Present(const DrawList& list, Vec2 viewSize) {
    const glm::ivec2 surface = sizeInPixels();
    renderer_->Draw(list, {viewSize, Fit(surface)}, {surface.x, surface.y});
    SDL_GL_SwapWindow(window_.get());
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
