// The operator's settings file, which may be edited while the back end runs.
#pragma once

#include <filesystem>

#include "backend/settings.h"

namespace gorvex::backend {

class OperatorFile {
public:
    // Writes the defaults when there is no file.
    explicit OperatorFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // A file that is gone or unsound leaves the last sound settings in force.
    const Settings& Current();

private:
    std::filesystem::path path_;
    std::string text_;
    Settings settings_;
};

}  // namespace gorvex::backend
