// The list of the writes of one Together, kept in the home until all of them have landed: its encoding, and the rule
// of what it may name. Both its writer and its reader keep to the same rule and the same size.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "platform/core/bytes.h"
#include "platform/core/save_names.h"

namespace gorvex::PendingList {

inline constexpr std::string_view fileName = SaveNames::pendingListName;
inline constexpr std::string_view header = "gorvex pending writes 1\n";
// Records are a few thousand bytes, a picture some hundred thousand; a list beyond this is no list of the game's.
inline constexpr size_t maxSize = 64 << 20;

enum class Kind : uint8_t { Write = 'W', Delete = 'D' };

// By path from the home: the new content, or none for a delete.
using Changes = std::map<std::filesystem::path, std::optional<Bytes>>;

// Whether the game itself could have listed the path: one of the files that it saves under a fixed name, directly in
// the home, its data folder or the preference folder; a list lands through links in those folders, as every other
// write of those files does.
bool MayName(const std::filesystem::path& relative);

// Raises std::invalid_argument for a path that it may not name, and std::length_error beyond maxSize.
Bytes Encode(const Changes& changes);
// Raises std::runtime_error for anything but a whole list of what the game writes, and std::length_error beyond
// maxSize.
Changes Decode(ByteSpan in);

}  // namespace gorvex::PendingList
