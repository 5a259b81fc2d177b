// A countdown on the game clock. It is enabled while it counts.
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace gorvex {

class Timer : public Component {
public:
    using UpdateCallback = std::function<void(float remaining)>;

    Timer() { SetEnabled(false); }

    void StartTimer(float time, UpdateCallback onUpdate, Action onTimeup);
    void StopTimer(bool execTimeup);
    // The seconds left, never below 0.
    float time() const;

private:
    void Update() override;
    Wakeup NextWork() override;

    double timeup_ = 0;
    UpdateCallback onUpdate_;
    Action onTimeup_;
};

}  // namespace gorvex
