/*
 * Connects co_await to the Task that runs the coroutine: an awaited Routine goes on top of the
 * caller's task, while a Wait or a RoutineHandle leaves that task a condition to ask later.
 */
#include "platform/scene/routine.h"

#include "platform/scene/task.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

// Frame times add up with rounding errors; without this, half a second would often take 31 frames.
constexpr double clockSlack = 1e-5;

}  // namespace

void Routine::await_suspend(Handle caller) {
    caller_ = caller.promise().task;
    // The task now owns the coroutine, and this Routine is left empty, so its destructor does not
    // destroy the frame a second time.
    caller_->Call(Routine(std::exchange(handle_, {})));
}

void Routine::await_resume() {
    if (caller_) caller_->RethrowCalleeError();
}

void Wait::await_suspend(Routine::Handle caller) {
    caller.promise().task->Await(std::move(isOver), false, clock, due);
}

Wait NextFrame() {
    return {[] { return true; }};
}

Wait Seconds(double seconds) {
    // Started at 2.0, half a second is due at 2.49999.
    const double due = Time::now() + seconds - clockSlack;
    return {.isOver = [due] { return Time::now() >= due; }, .clock = Wait::Clock::Game, .due = due};
}

Wait RealSeconds(double seconds) {
    const double due = Time::realNow() + seconds - clockSlack;
    return {.isOver = [due] { return Time::realNow() >= due; }, .clock = Wait::Clock::Real, .due = due};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

Wait Until(std::function<bool()> condition) {
    return {.isOver = std::move(condition), .askNow = true};
}

bool RoutineHandle::isRunning() const {
    const auto task = task_.lock();
    return task && task->isRunning();
}

void RoutineHandle::Stop() const {
    if (const auto task = task_.lock()) task->Stop();
}

void RoutineHandle::await_suspend(Routine::Handle caller) const {
    // The copied handle holds only a weak pointer, so waiting does not keep the awaited task
    // alive. The true marks a join, which PollJoin requires.
    caller.promise().task->Await([awaited = *this] { return !awaited.isRunning(); }, true, Wait::Clock::None, 0);
}

}  // namespace gorvex
