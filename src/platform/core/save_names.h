// The names of the files that the game saves, by the folder of the home that holds them. Only these may be named in
// a list of pending writes, and only their drafts are removed at a start: anything else in a folder the player linked
// is the player's.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace gorvex::SaveNames {

struct Folder {
    std::string_view path;  // from the home, "" for the home itself
    std::span<const std::string_view> names;
};

// Every folder of the home that holds saves, with the fixed names of the files in it.
std::span<const Folder> Folders();

// The list of the writes that must land together, in the home; no list names it, and its drafts are the game's too.
inline constexpr std::string_view pendingListName = "pending-writes";

// Whether the path, from the home, is a file that the game saves under a fixed name.
bool IsSaveName(const std::filesystem::path& relative);

// What lies between a draft's file name and its random ending, which has draftEndingSize letters and digits.
inline constexpr std::string_view draftMark = ".draft-";
inline constexpr size_t draftEndingSize = 6;
inline constexpr std::string_view draftAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether the path, from the home, is a draft that a write of the game could have left: a file the game writes,
// or its list of pending writes, then the mark and an ending of draftEndingSize letters of draftAlphabet.
bool IsOwnDraft(const std::filesystem::path& relative);

}  // namespace gorvex::SaveNames
