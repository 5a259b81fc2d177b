// The system's calls on single files, as they happen now, through the folders held for the run. Each failure is
// raised with the file's name from the home; a change that fails is counted and its cause noted for the player.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/core/bytes.h"

namespace gorvex::Files {

enum class Action { Read, Write, Delete, Make };

// A file that could not be replaced or deleted though its folder takes new files (one made immutable, say). It is
// kept for the rest of the run and the others land without it.
class SetAside : public std::system_error {
public:
    using std::system_error::system_error;
};

[[noreturn]] void Fail(Action action, const std::filesystem::path& path, int code);

Bytes ReadNow(const std::filesystem::path& path, size_t maxSize);
void WriteNow(const std::filesystem::path& path, ByteSpan content);
void DeleteNow(const std::filesystem::path& path);
bool ExistsNow(const std::filesystem::path& path);
std::vector<std::filesystem::path> ListNow(const std::filesystem::path& folder);

// Whether something stands there that cannot be read, or in the way of the file. It is then kept like a file whose
// reading failed, and the log says so, once.
bool IsOutOfReach(const std::filesystem::path& path);

// For tests of a failing disk: every change beneath the folder fails with the code, until a code of 0 ends it. EPERM
// is the answer of a file that cannot be replaced, the others that of its disk.
void InjectFailures(const std::filesystem::path& folder, int code);

}  // namespace gorvex::Files
