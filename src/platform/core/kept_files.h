// The files that were there but could not be read or replaced, for another reason than their content. They may still
// hold what the player has, so the run goes on without them and leaves them as they are: writes and deletes pass them
// by.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gorvex::Files {

// A kept folder keeps everything in it.
bool IsKept(const std::filesystem::path& path);
void Keep(const std::filesystem::path& path);
// A new run looks at its files again.
void ForgetKeptUnder(const std::filesystem::path& home);

// The path from the folder, or none when it lies elsewhere. Both are taken as they are written, links and all.
std::optional<std::filesystem::path> Within(const std::filesystem::path& path, const std::filesystem::path& folder);

// Messages may travel in an error report, so they leave out the player's folders: a file of the home is named from
// there, any other by its name alone.
std::string NameOf(const std::filesystem::path& path);

}  // namespace gorvex::Files
