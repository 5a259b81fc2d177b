/*
 * Turns changes of a component's own switch and its node's visibility into life-cycle calls, and
 * runs the tasks that it starts. Refresh makes those calls and stops the routines of a hidden
 * node, while delayed calls go on. Tasks of both kinds pass through Launch, which lists them with
 * the component and with the World.
 */
#include "platform/scene/component.h"

#include <stdexcept>

#include "platform/scene/task.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

Routine CallLater(double delay, Action action) {
    co_await Seconds(delay);
    action();
}

Routine CallRepeatedly(double delay, double period, Action action) {
    // Counted from the due times, so that a clock on screen does not drift by a frame each second.
    for (double due = Time::now() + delay;; due = std::max(due + period, Time::now())) {
        // Due at 5 with a period of 1 and resumed at 5.02, the next wait is 0.98; resumed at 7.5,
        // it is 0 and the count goes on from there.
        co_await Seconds(due - Time::now());
        LogFailure(action);
    }
}

}  // namespace

void RaiseDeadRef() {
    throw std::logic_error("the object is missing or has been destroyed");
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (node_) Refresh();
}

void Component::DestroyComponent() {
    World::current().doomedComponents_.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!activeInHierarchy()) {
        Log::Warning("a routine cannot start on the hidden node " + node_->path());
        return {};
    }
    return Launch(std::make_shared<Task>(std::move(routine), Task::Kind::Routine));
}

void Component::StopAllRoutines() {
    StopTasks(true, false);
}

RoutineHandle Component::Invoke(double delay, Action action) {
    return Launch(std::make_shared<Task>(CallLater(delay, std::move(action)), Task::Kind::Invocation));
}

RoutineHandle Component::InvokeRepeating(double delay, double period, Action action) {
    return Launch(std::make_shared<Task>(CallRepeatedly(delay, period, std::move(action)), Task::Kind::Invocation));
}

void Component::CancelInvoke() {
    StopTasks(false, true);
}

RoutineHandle Component::Launch(std::shared_ptr<Task> task) {
    if (retired_) return {};
    std::erase_if(tasks_, [](const auto& old) { return old.expired(); });
    // Listed before its first step, so that a step which hides the node already finds its own task
    // to stop.
    tasks_.push_back(task);
    World::current().tasks_.push_back(task);
    task->Run();
    return RoutineHandle(task);
}

void Component::StopTasks(bool routines, bool invocations) {
    // A stopped routine's destructors may start others.
    const auto snapshot = tasks_;
    for (const auto& weak : snapshot) {
        const auto task = weak.lock();
        if (task && (task->kind() == Task::Kind::Routine ? routines : invocations)) task->Stop();
    }
}

// Brings the component in line with its node and its own switch. Any callback may change both again.
void Component::Refresh() {
    if (held_) return;
    // A disabled component wakes too; only OnEnable waits for the switch.
    if (!awake_ && !retired_ && activeInHierarchy()) {
        awake_ = true;
        LogFailure([this] { Wake(); });
    }
    if (!activeInHierarchy()) StopAllRoutines();

    // Worked out after Wake, which may have hidden the node or switched the component off.
    const bool live = awake_ && enabled_ && !retired_ && activeInHierarchy();
    if (live == live_) return;
    // Set before the callback, so that a Refresh from inside it compares with the new state.
    live_ = live;
    if (live && !started_) World::current().unstarted_.emplace_back(this);
    LogFailure([&] { live ? OnEnable() : OnDisable(); });
}

}  // namespace gorvex
