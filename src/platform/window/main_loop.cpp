#include "platform/window/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/audio/speaker.h"
#include "platform/window/window_input.h"

namespace gorvex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using RealTime = std::chrono::duration<double>;

// A screen that has stood still for a while is stepped less often; any input wakes it at once.
constexpr auto stillAfter = 2s;
constexpr int stillFrameMilliseconds = 40;
constexpr int pausedLookMilliseconds = 100;

std::atomic<bool> endSignalled = false;

void CatchEndSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { endSignalled = true; });
}

class MainLoop {
public:
    MainLoop(Window& window, World& world) : window_(window), world_(world), input_(window, world) {}

    void Run() {
        while (!endSignalled && !world_.isQuitRequested()) {
            for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
            if (world_.isPaused()) {
                SDL_WaitEventTimeout(nullptr, pausedLookMilliseconds);
                lastFrame_ = Clock::now();
            } else {
                Step();
                Draw();
                WaitForNextFrame();
            }
        }
        SetPaused(true);
    }

private:
    void Handle(const SDL_Event& event) {
        lastChange_ = Clock::now();
        if (event.type == SDL_QUIT) world_.RequestQuit();
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
        input_.Handle(event);
    }

    void HandleWindowEvent(int change) {
        if (change == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
        if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED) SetPaused(false);
        if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_SIZE_CHANGED) isStale_ = true;
    }

    void SetPaused(bool paused) {
        world_.SetPaused(paused);
        speaker_.SetPaused(paused);
    }

    void Step() {
        const auto now = Clock::now();
        world_.Step(RealTime(now - std::exchange(lastFrame_, now)).count());
        speaker_.Update();
        input_.FollowTextFocus();
        world_.keepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    void Draw() {
        if (window_.renderer().ContinuePreloads()) lastChange_ = Clock::now();
        next_.pixelsPerUnit = window_.scale() / world_.unitsPerPixel();
        world_.Draw(next_);
        if (!std::exchange(isStale_, false) && next_ == shown_) return;

        std::swap(next_, shown_);
        // Frees the last screen's textures before the new ones come.
        next_.Clear();
        window_.Present(shown_, world_.viewSize());
        lastChange_ = Clock::now();
    }

    // Where presenting has waited for the monitor, the frame is already due.
    void WaitForNextFrame() {
        const auto now = Clock::now();
        if (now - lastChange_ > stillAfter) {
            SDL_WaitEventTimeout(nullptr, stillFrameMilliseconds);
            return;
        }
        const RealTime period(1.0 / std::max(world_.targetFrameRate, 1));
        due_ = std::max(due_ + std::chrono::duration_cast<Clock::duration>(period), now);
        std::this_thread::sleep_until(due_);
    }

    Window& window_;
    World& world_;
    WindowInput input_;
    Speaker speaker_;
    DrawList shown_;
    DrawList next_;
    bool isStale_ = true;
    Clock::time_point lastFrame_ = Clock::now();
    Clock::time_point lastChange_ = lastFrame_;
    Clock::time_point due_ = lastFrame_;
};

}  // namespace

void RunMainLoop(Window& window, World& world) {
    CatchEndSignals();
    MainLoop(window, world).Run();
}

}  // namespace gorvex
