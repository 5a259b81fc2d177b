#include "platform/window/main_loop.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "platform/audio/speaker.h"
#include "platform/core/log.h"
#include "platform/net/transfer.h"
#include "platform/window/frame_pace.h"
#include "platform/window/window_input.h"

namespace gorvex {
namespace {

using Clock = std::chrono::steady_clock;
using RealTime = std::chrono::duration<double>;

constexpr int pausedLookMilliseconds = 100;

std::atomic<int> endSignal = 0;

void CatchEndSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int caught) { endSignal = caught; });
}

class MainLoop {
public:
    MainLoop(Window& window, World& world, std::function<void()> afterFirstFrame)
        : window_(window), world_(world), input_(window, world), afterFirstFrame_(std::move(afterFirstFrame)) {
        FramePace::InstallWaker();
        // The display broke inside a call to it, often in the middle of presenting a frame: the pause saves there and
        // the game ends, as SIGTERM would have it end, since returning would let the renderer draw into buffers that
        // went with the display. The loss found on another thread only ends the loop.
        Window::onDisplayLost = [this, loop = std::this_thread::get_id()] {
            if (std::this_thread::get_id() != loop) return;
            SetPaused(true);
            _exit(0);
        };
    }
    ~MainLoop() {
        Window::onDisplayLost = nullptr;
        FramePace::RemoveWaker();
    }
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    void Run() {
        while (endSignal == 0 && !Window::isDisplayLost && !world_.isQuitRequested()) {
            for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
            // Nothing is drawn for a display that has gone: the software renderer would write into buffers that
            // went with it.
            if (Window::isDisplayLost) break;
            if (world_.isPaused()) {
                SDL_WaitEventTimeout(nullptr, pausedLookMilliseconds);
                lastFrame_ = Clock::now();
            } else {
                Step();
                WaitForNextFrame(Draw());
            }
        }
        SetPaused(true);
        Log::Info(fmt::format("the game ends: {}", EndReason(endSignal, Window::isDisplayLost, world_.quitReason())));
    }

private:
    void Handle(const SDL_Event& event) {
        if (FramePace::IsWake(event)) return;
        lastInput_ = Clock::now();
        if (event.type == SDL_QUIT) world_.RequestQuit("the window was closed");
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
        world_.Step(RealTime(now - std::exchange(lastFrame_, now)).count(), std::exchange(rested_, 0));
        speaker_.Update();
        input_.FollowTextFocus();
        world_.keepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    // Whether the frame showed anything new.
    bool Draw() {
        const bool isPreloading = window_.renderer().ContinuePreloads();
        next_.pixelsPerUnit = window_.scale() / world_.unitsPerPixel();
        world_.Draw(next_);
        const bool isStale = std::exchange(isStale_, false);
        if (!isStale && next_ == shown_) return isPreloading;

        const std::optional<Rect> changed = isStale ? std::nullopt : ChangedArea(shown_, next_);
        std::swap(next_, shown_);
        // Frees the last screen's textures before the new ones come.
        next_.Clear();
        window_.Present(shown_, world_.viewSize(), changed);
        if (const auto later = std::exchange(afterFirstFrame_, {})) LogFailure(later);
        return true;
    }

    // A moving screen keeps the frame rate; where presenting has waited for the monitor, the frame is already due.
    // A still one sleeps until its next work is due, and input or another thread's work wakes it at once.
    void WaitForNextFrame(bool drewChange) {
        const auto now = Clock::now();
        const double period = 1.0 / std::max(world_.targetFrameRate, 1);
        const double wait = FramePace::Wait({.work = drewChange ? Wakeup::Now() : world_.NextWork(),
                                             .drewChange = drewChange,
                                             .isTransferring = Transfer::countUnderWay() > 0,
                                             .isSoundOpening = speaker_.isOpening(),
                                             .sinceInput = RealTime(now - lastInput_).count(),
                                             .framePeriod = period});
        if (wait <= period) {
            due_ = std::max(due_ + std::chrono::duration_cast<Clock::duration>(RealTime(period)), now);
            std::this_thread::sleep_until(due_);
            return;
        }
        rested_ = FramePace::Sleep(wait);
        due_ = Clock::now();
    }

    Window& window_;
    World& world_;
    WindowInput input_;
    std::function<void()> afterFirstFrame_;
    Speaker speaker_;
    DrawList shown_;
    DrawList next_;
    bool isStale_ = true;
    Clock::time_point lastFrame_ = Clock::now();
    Clock::time_point lastInput_ = lastFrame_;
    Clock::time_point due_ = lastFrame_;
    double rested_ = 0;
};

}  // namespace

std::string EndReason(int signal, bool isDisplayLost, std::string_view quitReason) {
    switch (signal) {
        case 0: break;
        case SIGHUP: return "SIGHUP, as when the terminal that started it closes; the match in play is saved";
        case SIGINT: return "SIGINT, as from Ctrl+C in the terminal; the match in play is saved";
        default:
            return fmt::format("SIG{}, as a desktop or kill asks; the match in play is saved", sigabbrev_np(signal));
    }
    if (isDisplayLost) return "the connection to the display broke";
    return std::string(quitReason);
}

void RunMainLoop(Window& window, World& world, std::function<void()> afterFirstFrame) {
    CatchEndSignals();
    MainLoop(window, world, std::move(afterFirstFrame)).Run();
}

}  // namespace gorvex
