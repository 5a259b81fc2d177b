#include "backend/operator_file.h"

#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace gorvex::backend {

namespace {

// The same for every service that a process starts.
const Settings& DefaultSettings() {
    static const Settings parsed = ParseSettings(DefaultSettingsText());
    return parsed;
}

}  // namespace

OperatorFile::OperatorFile(std::filesystem::path path)
    : path_(std::move(path)), text_(DefaultSettingsText()), settings_(DefaultSettings()) {
    if (!std::filesystem::exists(path_)) Files::WriteText(path_, text_);
}

const Settings& OperatorFile::Current() {
    try {
        // The file is small, and its text tells of a change where its time stamp may be too coarse to.
        std::string text = std::filesystem::exists(path_) ? Files::ReadText(path_) : text_;
        if (text != text_) {
            text_ = std::move(text);
            // A file put back to the defaults needs no parsing again.
            settings_ = text_ == DefaultSettingsText() ? DefaultSettings() : ParseSettings(text_);
        }
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{} is not used: {}", path_.string(), error.what()));
    }
    return settings_;
}

}  // namespace gorvex::backend
