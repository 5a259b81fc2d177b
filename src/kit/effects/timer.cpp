#include "kit/effects/timer.h"

#include <algorithm>
#include <utility>

#include "platform/scene/world.h"

namespace gorvex {

void Timer::StartTimer(float time, UpdateCallback onUpdate, Action onTimeup) {
    onUpdate_ = std::move(onUpdate);
    onTimeup_ = std::move(onTimeup);
    timeup_ = Time::now() + time;
    SetEnabled(true);
}

void Timer::StopTimer(bool execTimeup) {
    // Stopped first, so that the callback can start the timer again.
    const Action onTimeup = std::exchange(onTimeup_, {});
    onUpdate_ = {};
    SetEnabled(false);
    if (execTimeup && onTimeup) onTimeup();
}

float Timer::time() const {
    return static_cast<float>(std::max(timeup_ - Time::now(), 0.0));
}

Wakeup Timer::NextWork() {
    if (onUpdate_) return Wakeup::Now();
    return World::current().isClockHeld() ? Wakeup::Never() : Wakeup::In(timeup_ - Time::now());
}

void Timer::Update() {
    if (timeup_ <= Time::now()) return StopTimer(true);
    // A copy: the callback may stop the timer.
    if (const UpdateCallback onUpdate = onUpdate_) onUpdate(time());
}

}  // namespace gorvex
