// A started routine with the routines that it is awaiting. Only the scene layer deals with tasks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/routine.h"
#include "platform/scene/wakeup.h"

namespace gorvex {

class Task {
public:
    enum class Kind { Routine, Invocation };

    Task(Routine routine, Kind kind);
    ~Task();

    Kind kind() const { return kind_; }
    bool isRunning() const { return !stopped_ && !stack_.empty(); }

    // Runs up to the next wait.
    void Run();
    // Each goes on when the wait is over; PollJoin only when it waited for another task, and says whether it did.
    void Poll();
    bool PollJoin();
    // A task that is stopped in mid-step finishes that step first.
    void Stop();

    void Call(Routine routine);
    void RethrowCalleeError();
    void Await(std::function<bool()> isOver, bool isJoin, Wait::Clock clock, double due);
    // When the wait is over, as far as that can be known without asking it.
    Wakeup NextWork() const;

private:
    bool DropOrphans();
    void Unwind(size_t depth);

    Kind kind_;
    std::vector<Routine> stack_;
    std::exception_ptr calleeError_;
    std::function<bool()> isOver_;
    int64_t waitFrame_ = 0;
    // The frame since which this task has looked each frame, through one wait or a run of waits for the next frame.
    int64_t lookingSince_ = 0;
    Wait::Clock clock_ = Wait::Clock::None;
    double due_ = 0;
    bool isJoin_ = false;
    bool executing_ = false;
    bool stopped_ = false;
};

}  // namespace gorvex
