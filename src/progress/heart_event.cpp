/*
 * Holds the announced period in memory; until SetEvent has supplied one, IsOpen answers false.
 */
#include "progress/heart_event.h"

#include "server/server_time.h"

namespace gorvex {

void HeartEvent::SetEvent(std::string title, TimeBetween time) {
    title_ = std::move(title);
    time_ = time;
}

bool HeartEvent::IsOpen() const {
    const Ref<ServerTime> clock = ServerTime::instance();
    return clock && clock->isSuccess() && time_ && time_->Check();
}

}  // namespace gorvex
