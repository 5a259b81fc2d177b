// The window's X display. Left to itself, Xlib ends the process at the first error that the display reports, and
// when the connection to it breaks: a driver that cannot make its context would end the game before it could say why,
// a stray error in play would end it without saving, and so would a display that goes away.
#pragma once

#include <string>

struct SDL_Window;

namespace gorvex {

// While one lives, the display's errors are noted instead; there is one at a time.
class DisplayErrors {
public:
    DisplayErrors();
    ~DisplayErrors();
    DisplayErrors(const DisplayErrors&) = delete;
    DisplayErrors& operator=(const DisplayErrors&) = delete;

    // The first error since it was made, or nothing.
    static const std::string& first();
    // While the window opens, an error is the reason why it cannot, told once by whoever asked for the window; after
    // that, each is logged and the game goes on.
    static void SetOpened();
};

// A display that goes away (the desktop session ends, the server stops) sets Window::isDisplayLost and calls
// Window::onDisplayLost, where the game ends as when the desktop asks it to. Without one, the process ends at once
// with Window::statusWithoutDisplay.
void FollowDisplayLoss(SDL_Window* window);

}  // namespace gorvex
