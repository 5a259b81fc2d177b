/*
 * Gathers errors into one text and rewrites its file after each change. At creation the stored
 * text comes back first, then the record of what ended the last run is added, and only then does
 * the listener begin to add logged errors and exceptions. ClearSent takes a delivered text off the
 * front, which works because new entries go to the end.
 */
#include "storage/bug_reporter.h"

#include <fmt/format.h>

#include "platform/core/fatal_end.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

constexpr std::string_view fileName = "bugReport";
constexpr size_t maxLength = 1024;

}  // namespace

void BugReporter::OnCreate() {
    // This has to come before the first AddLog, which saves: the file would otherwise be
    // overwritten before its text was read.
    LogFailure([this] {
        if (SaveManager::Exists(fileName)) logBuffer_ = Files::ReadText(SaveManager::GetPath(fileName));
    });
    // What ended the last run by itself was only said on standard error then, where nobody may have read it.
    for (const FatalEnd::End& end : FatalEnd::TakeRecord(FatalEnd::RecordIn(Device::current().options().home))) {
        AddLog(end.reason, end.stack, LogType::Error);
    }
    listener_.emplace([this](LogType type, std::string_view message) {
        if (type == LogType::Error || type == LogType::Exception) AddLog(message, "", type);
    });
}

void BugReporter::AddLog(std::string_view logString, std::string_view stackTrace, LogType type) {
    // The test comes before the entry is added, so the text can pass the limit by one whole entry:
    // at 1024 units another still goes in, at 1025 none does.
    if (Text::Utf16Length(logBuffer_) > maxLength) return;
    logBuffer_ += fmt::format("{}:{}\n", ToString(type), logString);
    if (!stackTrace.empty()) logBuffer_ += fmt::format("{}\n", stackTrace);
    logBuffer_ += fmt::format("ver{}\n", AppVersionName());
    Save();
}

void BugReporter::AddLog(const std::exception& exception) {
    AddLog(exception.what(), "", LogType::Exception);
}

void BugReporter::ClearBugReport() {
    logBuffer_.clear();
    Save();
}

void BugReporter::ClearSent(std::string_view sent) {
    // The log may have been cleared since the text was sent, and then nothing is cut. With
    // "A\nB\n" held and "A\n" sent, "B\n" stays.
    if (sent.empty() || !logBuffer_.starts_with(sent)) return;
    logBuffer_.erase(0, sent.size());
    Save();
}

void BugReporter::Save() const {
    try {
        Files::WriteText(SaveManager::GetPath(fileName), logBuffer_);
    } catch (const std::exception& error) {
        // Only a warning: an error would come straight back here.
        Log::Warning(error.what());
    }
}

}  // namespace gorvex
