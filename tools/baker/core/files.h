// Reading sources and writing results. Every failure is an exception that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex::baker {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);

// Makes the file's folder when it is missing.
void WriteFile(const fs::path& file, std::string_view bytes);

// Every file under the folder, sorted; none when the folder is missing. An extension (".svg") narrows the list.
std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension = "");

struct ZipEntry {
    std::string name;
    fs::path file;
};

// Entries are stored uncompressed and with a fixed date, so that equal pictures give an equal archive.
void WriteZip(const fs::path& file, const std::vector<ZipEntry>& entries);

}  // namespace gorvex::baker
