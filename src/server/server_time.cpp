/*
 * Fetches the server's time, compares it with the device's clock and keeps the outcome in three
 * flags. Connect clears the old outcome first, and SetTime then sets success or invalid time;
 * after a failed transfer neither is set.
 */
#include "server/server_time.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/net/http_request.h"
#include "server/url_definition.h"

namespace gorvex {
namespace {

constexpr TimeSpan wrongFrom = TimeSpan::FromMinutes(16);
constexpr size_t maxAnswerSize = 4096;

}  // namespace

Routine ServerTime::Connect() {
    isInvalidTime_ = false;
    isSuccess_ = false;
    isConnecting_ = true;

    HttpRequest request({.url = URLDefinition::GETTIME(), .timeLimit = TIME_OUT, .maxSize = maxAnswerSize});
    while (!request.isDone()) co_await NextFrame();
    if (request.hasError()) {
        Log::Warning(request.error());
    } else {
        // SetTime raises for a malformed answer. LogFailure takes that up, so that the connecting
        // flag is still cleared below.
        LogFailure([&] { SetTime(request.text()); });
    }
    isConnecting_ = false;
}

void ServerTime::ConnectRecovery() {
    if (!isSuccess_) StartRoutine(Connect());
}

void ServerTime::SetTime(std::string_view time) {
    if (time.empty()) {
        isSuccess_ = false;
        return;
    }
    const DateTime server = DateTime::Parse(time);
    const DateTime device = DateTime::UtcNow();
    // The difference counts in both directions: 15 minutes fast or slow passes, exactly 16 does
    // not.
    if (std::abs((device - server).ticks) >= wrongFrom.ticks) {
        isInvalidTime_ = true;
        Log::Debug(fmt::format("server time={0}\ndevice time={1}", server.ToString(), device.ToString()));
    } else {
        isSuccess_ = true;
    }
}

// The player may have changed the clock while away.
void ServerTime::OnPause(bool paused) {
    // Dropped on pausing and on resuming, so an earlier success never outlasts a break.
    isSuccess_ = false;
    if (!paused) StartRoutine(Connect());
}

}  // namespace gorvex
