// The period in which rounds cost no heart. It is never saved: only this run's boot exchange can announce it.
#pragma once

#include <optional>
#include <string>

#include "progress/time_between.h"
#include "storage/singleton.h"

namespace gorvex {

class HeartEvent : public Singleton<HeartEvent> {
public:
    void SetEvent(std::string title, TimeBetween time);
    // Never while the device's clock is unconfirmed.
    bool IsOpen() const;

    const std::string& title() const { return title_; }
    const std::optional<TimeBetween>& time() const { return time_; }

private:
    std::string title_;
    std::optional<TimeBetween> time_;
};

}  // namespace gorvex
