// The writes that wait: those of a Together on this thread, held until it ends, and those of the run that could not
// land yet, which go before any later save of the same files.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/bytes.h"

namespace gorvex::Files {

// The change that waits for the file, a content or none for a delete, or no change at all.
std::optional<std::optional<Bytes>> FindWaiting(const std::filesystem::path& path);

// Takes the change when it must wait: in a Together, or behind writes of the run that have not landed and still
// cannot. The first failure of those is raised; later ones are not, as the player has been told.
bool Wait(const std::filesystem::path& path, const std::optional<Bytes>& change);

// The files of the folder as the Together of this thread would leave them.
void AmendListing(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files);

// A new run finishes what the last one left in its home, and forgets what waited in memory.
void RecoverWaiting(const std::filesystem::path& home);

}  // namespace gorvex::Files
