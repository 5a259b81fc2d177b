#include "platform/scene/task.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace gorvex {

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

void Task::Await(std::function<bool()> isOver, bool isJoin) {
    isOver_ = std::move(isOver);
    isJoin_ = isJoin;
    waitFrame_ = Time::frameCount();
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
