// The error log: a short text of the errors met so far, kept in a file until a boot exchange has delivered it.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "storage/singleton.h"

namespace gorvex {

class BugReporter : public Singleton<BugReporter> {
public:
    const std::string& logBuffer() const { return logBuffer_; }

    // Dropped once the log is full, so a repeating error cannot grow it without bound. Never raises.
    void AddLog(std::string_view logString, std::string_view stackTrace = "", LogType type = LogType::Log);
    void AddLog(const std::exception& exception);

    void ClearBugReport();
    // Removes an earlier logBuffer() that has been delivered, and keeps the entries added since.
    void ClearSent(std::string_view sent);

protected:
    void OnCreate() override;

private:
    void Save() const;

    std::string logBuffer_;
    std::optional<Log::Listener> listener_;
};

}  // namespace gorvex
