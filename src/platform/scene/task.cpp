#include "platform/scene/task.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

// A wait that looks each frame is taken for a frame's work at first, such as a step of an animation, and for a
// look at a flag once it has gone on for longer.
constexpr int64_t lookFrames = 30;

}  // namespace

Task::Task(Routine routine, Kind kind) : kind_(kind) {
    if (routine.handle_) Call(std::move(routine));
}

Task::~Task() {
    Unwind(0);
}

void Task::Run() {
    executing_ = true;
    isOver_ = nullptr;
    while (!isOver_) {
        DropOrphans();
        if (stack_.empty()) break;
        const Routine::Handle top = stack_.back().handle_;
        top.resume();
        if (top.done()) {
            calleeError_ = top.promise().error;
            Unwind(stack_.size() - 1);
        }
    }
    executing_ = false;
    if (stack_.empty()) LogFailure([this] { RethrowCalleeError(); });
    if (stopped_) Stop();
}

void Task::Poll() {
    if (!isRunning() || executing_ || waitFrame_ == Time::frameCount()) return;
    bool goOn = DropOrphans();
    try {
        executing_ = true;
        goOn = goOn || isOver_();
    } catch (const std::exception& error) {
        Log::Exception(error);
        stopped_ = true;
    }
    executing_ = false;
    if (stopped_) {
        Stop();
    } else if (goOn) {
        Run();
    }
}

bool Task::PollJoin() {
    if (!isRunning() || executing_ || !isJoin_ || !isOver_()) return false;
    Run();
    return true;
}

void Task::Stop() {
    stopped_ = true;
    if (executing_) return;
    isOver_ = nullptr;
    Unwind(0);
}

void Task::Call(Routine routine) {
    routine.handle_.promise().task = this;
    stack_.push_back(std::move(routine));
}

void Task::RethrowCalleeError() {
    if (calleeError_) std::rethrow_exception(std::exchange(calleeError_, nullptr));
}

void Task::Await(std::function<bool()> isOver, bool isJoin, Wait::Clock clock, double due) {
    const int64_t frame = Time::frameCount();
    const auto looks = [](bool join, Wait::Clock on) { return !join && on == Wait::Clock::None; };
    const bool looksOn = looks(isJoin_, clock_) && looks(isJoin, clock) && waitFrame_ + 1 >= frame;
    if (!looksOn) lookingSince_ = frame;
    isOver_ = std::move(isOver);
    isJoin_ = isJoin;
    clock_ = clock;
    due_ = due;
    waitFrame_ = frame;
}

Wakeup Task::NextWork() const {
    if (!isRunning()) return Wakeup::Never();
    if (executing_ || !isOver_) return Wakeup::Now();
    // Whatever ends the awaited task takes a frame of its own; one that ended late in a frame is due in the next.
    if (isJoin_) return isOver_() ? Wakeup::Now() : Wakeup::Never();
    switch (clock_) {
        case Wait::Clock::Game:
            return World::current().isClockHeld() ? Wakeup::Never() : Wakeup::In(due_ - Time::now());
        case Wait::Clock::Real: return Wakeup::In(due_ - Time::realNow());
        case Wait::Clock::None: break;
    }
    return Time::frameCount() - lookingSince_ < lookFrames ? Wakeup::Now() : Wakeup::Poll();
}

bool Task::DropOrphans() {
    for (size_t depth = 0; depth < stack_.size(); ++depth) {
        const auto& self = stack_[depth].handle_.promise().self;
        if (self && !*self) {
            Unwind(depth);
            return true;
        }
    }
    return false;
}

void Task::Unwind(size_t depth) {
    // Innermost first, and off the stack before its destructors run: they may stop this very task.
    while (stack_.size() > depth) {
        const Routine leaving = std::move(stack_.back());
        stack_.pop_back();
    }
}

}  // namespace gorvex
