// A disk that fails every change beneath a folder, as the system's call would, for as long as the guard lives.
#pragma once

#include <filesystem>

#include "platform/core/file_calls.h"

namespace gorvex::test {

class FailingDisk {
public:
    // EPERM is the answer of files that cannot be replaced, others that of the disk.
    FailingDisk(const std::filesystem::path& folder, int code) { Files::InjectFailures(folder, code); }
    ~FailingDisk() { Files::InjectFailures({}, 0); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace gorvex::test
