// Checks the device's clock against the server's, and tells the time in Japan.
#pragma once

#include <string_view>

#include "kit/singleton_component.h"
#include "platform/core/date_time.h"

namespace gorvex {

class ServerTime : public SingletonComponent<ServerTime> {
public:
    static constexpr double TIME_OUT = 30;

    // By the device's clock, whatever the check says.
    static DateTime GetTimeNowJP() { return DateTime::UtcNow().AddHours(9); }

    bool isSuccess() const { return isSuccess_; }
    bool isConnecting() const { return isConnecting_; }
    bool isInvalidTime() const { return isInvalidTime_; }

    // One check against the time endpoint.
    Routine Connect();
    // Starts a check unless the last one succeeded.
    void ConnectRecovery();
    // Compares a UTC time with the device's clock. Raises for a text that is no date.
    void SetTime(std::string_view time);

protected:
    void OnPause(bool paused) override;

private:
    bool isSuccess_ = false;
    bool isConnecting_ = false;
    bool isInvalidTime_ = false;
};

}  // namespace gorvex
