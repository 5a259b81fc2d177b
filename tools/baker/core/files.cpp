/*
 * Reads, writes and lists files for the baker and packs them into zip archives, turning failures
 * into exceptions. Listing order, entry dates and compression are all fixed, so the same input
 * gives the same keys and archives.
 */
#include "core/files.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace gorvex::baker {

std::string ReadFile(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream in(file, std::ios::binary);
    // Fails too if the file has shrunk since its size was taken. An empty file reads as an empty
    // string.
    if (!in.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    // A bare file name has an empty parent path; made absolute, it has a real folder.
    fs::create_directories(fs::absolute(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    // Flushed here because an error on closing, such as a full disk, would go unnoticed in the
    // destructor.
    if (!out.write(bytes.data(), std::ssize(bytes)).flush()) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    // Directories are walked in no particular order, and keys built from the files depend on
    // theirs.
    std::sort(files.begin(), files.end());
    return files;
}

void WriteZip(const fs::path& file, const std::vector<ZipEntry>& entries) {
    // The DOS date format: years since 1980 from bit 9, the month from bit 5, then the day, so 40,
    // 1 and 1 give 1 January 2020.
    constexpr zip_uint16_t newYear2020 = (40 << 9) | (1 << 5) | 1;
    fs::create_directories(file.parent_path());
    // If anything below throws, the archive is discarded and nothing is written.
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                       zip_discard);
    if (!zip) throw std::runtime_error("cannot write " + file.string());
    const auto check = [&](bool ok) {
        if (!ok) throw std::runtime_error(file.string() + ": " + zip_strerror(zip.get()));
    };
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_file(zip.get(), entry.file.c_str(), 0, 0);
        check(source != nullptr);
        const zip_int64_t index = zip_file_add(zip.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive owns the source only once it has been added; until then it must be freed
        // here, before the check throws.
        if (index < 0) zip_source_free(source);
        check(index >= 0);
        check(zip_set_file_compression(zip.get(), index, ZIP_CM_STORE, 0) == 0);
        check(zip_file_set_dostime(zip.get(), index, 0, newYear2020, 0) == 0);
    }
    // The entries' files are read only now, so they must exist until this point. A failed close
    // leaves the archive open, for the error text and the discard.
    check(zip_close(zip.get()) == 0);
    static_cast<void>(zip.release());  // closing has freed it
}

}  // namespace gorvex::baker
