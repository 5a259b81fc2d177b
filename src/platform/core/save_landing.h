// The landing of a save of several files, and its recovery at the next start when a crash cut it short.
#pragma once

#include <filesystem>

#include "platform/core/pending_list.h"

namespace gorvex::Files {

// Each of the changes, then the list goes. A file that stays out of reach or cannot be replaced is kept and logged,
// and the rest lands all the same. Any other failure, a full disk say, raises and keeps the list for another try.
void Land(const std::filesystem::path& home, const PendingList::Changes& changes);

// Lands the list that stands in the home, if any. One that cannot be read stays, and the home is kept: nothing is
// written there in this run. One that names what the game does not save is logged and removed, and nothing of it
// lands.
void LandPending(const std::filesystem::path& home);

// Removes the drafts that writes of the game left, in the folders where it saves, links and all; nothing else.
void RemoveDrafts(const std::filesystem::path& home);

}  // namespace gorvex::Files
