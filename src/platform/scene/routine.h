// Cooperative routines: coroutines that take a step per frame.
//
//     co_await NextFrame();   co_await Seconds(0.5f);   co_await While([&] { return isOpen; });
//     co_await Other();                        // runs Other as a part of this routine
//     co_await other->StartRoutine(Other());   // runs it on another component, and waits until it is over
//
// A routine does nothing until it is started or awaited, so it takes its parameters by value. A member routine of a
// component ends when that component is destroyed, wherever it runs; whoever awaited it goes on.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/ref.h"

namespace gorvex {

class Task;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <std::derived_from<Object> Self, class... Args>
        explicit promise_type(Self& object, Args&...) : self(object.aliveFlag()) {}

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Task* task = nullptr;
        std::shared_ptr<bool> self;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    // An empty routine ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const { return !handle_; }
    void await_suspend(Handle caller);
    void await_resume();

private:
    friend class Task;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
    Task* caller_ = nullptr;
};

// What a routine waits for; asked once a frame from the next frame on.
struct [[nodiscard]] Wait {
    // A wait for a time says so, so that a still screen can sleep until then; any other wait looks each frame.
    enum class Clock { None, Game, Real };

    std::function<bool()> isOver;
    bool askNow = false;
    Clock clock = Clock::None;
    double due = 0;

    bool await_ready() const { return askNow && isOver(); }
    void await_suspend(Routine::Handle caller);
    void await_resume() const {}
};

Wait NextFrame();
Wait Seconds(double seconds);      // on the game clock
Wait RealSeconds(double seconds);  // also while the game clock is held
// These two do not wait at all when there is nothing to wait for.
Wait While(std::function<bool()> condition);
Wait Until(std::function<bool()> condition);

// A started routine. Awaiting it waits until it has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    bool isRunning() const;
    void Stop() const;

    bool await_ready() const { return !isRunning(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const {}

private:
    std::weak_ptr<Task> task_;
};

}  // namespace gorvex
