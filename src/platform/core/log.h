// The console log. Errors and exceptions also reach the listeners, which is how the error log hears of them.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace gorvex {

enum class LogType { Error, Assert, Warning, Log, Exception };

std::string_view ToString(LogType type);

namespace Log {

// Printed in a debug build only.
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(const std::exception& error);

// Hears every message logged on the thread that made it, for as long as it lives.
class Listener {
public:
    using Callback = std::function<void(LogType type, std::string_view message)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    Callback callback;
};

}  // namespace Log

// Runs a callback whose failure must not end the frame.
template <class Action>
void LogFailure(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace gorvex
