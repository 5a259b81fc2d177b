#include "platform/window/x_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/window/window.h"

namespace gorvex {
namespace {

std::string firstError;
bool isOpening = false;
XErrorHandler earlierHandler = nullptr;

int NoteError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    const std::string said = fmt::format("{}, request {}.{}", text, error->request_code, error->minor_code);
    if (firstError.empty()) firstError = said;
    if (!isOpening) Log::Warning(fmt::format("the display refused a request: {}", said));
    return 0;
}

}  // namespace

DisplayErrors::DisplayErrors() {
    earlierHandler = XSetErrorHandler(NoteError);
    firstError.clear();
    isOpening = true;
}

DisplayErrors::~DisplayErrors() {
    XSetErrorHandler(earlierHandler);
}

const std::string& DisplayErrors::first() {
    return firstError;
}

void DisplayErrors::SetOpened() {
    isOpening = false;
}

void FollowDisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib's own handler would end the process; this one lets it go on to the handler that may return.
    XSetIOErrorHandler([](Display*) {
        if (!Window::isDisplayLost) Log::Warning("the connection to the display broke; the game ends");
        return 0;
    });
    XSetIOErrorExitHandler(
        info.info.x11.display,
        [](Display*, void*) {
            if (Window::isDisplayLost.exchange(true)) return;
            if (Window::onDisplayLost) return Window::onDisplayLost();
            // Outside the loop the window opens or closes, as when a desktop ends its session with SIGTERM and takes
            // the display at once. Xlib would go on in the call that met the loss, and one that waits for the
            // display's answer, as closing the window does, would spin for ever and hold the home.
            _exit(Window::statusWithoutDisplay);
        },
        nullptr);
}

}  // namespace gorvex
