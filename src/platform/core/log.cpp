/*
 * Prints each message to stderr, then hands it to the listeners of the calling thread. That list
 * and the flag against re-entry are thread-local and need no lock, so a Listener must end on the
 * thread that made it, or its pointer stays behind in that thread's list.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <vector>

#include <fmt/format.h>

#include "platform/core/device.h"

namespace gorvex {
namespace {

thread_local std::vector<Log::Listener*> listeners;
thread_local bool isNotifying = false;

void Write(LogType type, std::string_view message) {
    std::fputs(fmt::format("{}: {}\n", ToString(type), message).c_str(), stderr);
    // A listener that fails and logs its failure must not hear itself.
    if (isNotifying) return;
    isNotifying = true;
    // Goes by index, as a callback may make another Listener and the vector may then move.
    for (size_t i = 0; i < listeners.size(); ++i) LogFailure([&] { listeners[i]->callback(type, message); });
    isNotifying = false;
}

}  // namespace

std::string_view ToString(LogType type) {
    constexpr std::string_view names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    // The names stand in the order of LogType, whose value is the index: Warning is 2.
    return names[static_cast<int>(type)];
}

namespace Log {

void Debug(std::string_view message) {
    if (IsDebugBuild()) Write(LogType::Log, message);
}

void Info(std::string_view message) {
    Write(LogType::Log, message);
}

void Warning(std::string_view message) {
    Write(LogType::Warning, message);
}

void Error(std::string_view message) {
    Write(LogType::Error, message);
}

void Exception(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

Listener::Listener(Callback callback) : callback(std::move(callback)) {
    listeners.push_back(this);
}

Listener::~Listener() {
    std::erase(listeners, this);
}

}  // namespace Log
}  // namespace gorvex
