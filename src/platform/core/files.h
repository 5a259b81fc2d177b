// Whole files. Every failure is raised as an exception that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/bytes.h"

namespace gorvex::Files {

inline constexpr size_t defaultMaxSize = 64 << 20;

// Raises for anything but a regular file of at most maxSize bytes.
Bytes Read(const std::filesystem::path& path, size_t maxSize = defaultMaxSize);
std::string ReadText(const std::filesystem::path& path, size_t maxSize = defaultMaxSize);

// Replaces the file in one step, readable by its owner only. Missing folders are made.
void Write(const std::filesystem::path& path, ByteSpan content);
void WriteText(const std::filesystem::path& path, std::string_view content);

bool Exists(const std::filesystem::path& path);
// A missing file is no failure.
void Delete(const std::filesystem::path& path);
// The files directly in a folder, sorted; none when the folder is missing.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

}  // namespace gorvex::Files
