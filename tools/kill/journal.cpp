/*
 * Keeps a text file of one entry per line: Append writes an entry and syncs it before it returns,
 * and Lines reads back those that were finished.
 */
#include "kill/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace gorvex::kill {

void Journal::Append(std::string_view line) const {
    const std::string whole = std::string(line) + '\n';
    const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot open the journal");
    // One write of an appending file is never interleaved, and the sync makes it outlast the process.
    const bool isWritten = write(file, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
    // A short write counts as a failure and is not synced.
    const bool isSynced = isWritten && fsync(file) == 0;
    close(file);
    if (!isSynced) throw std::system_error(errno, std::generic_category(), "cannot write the journal");
}

std::vector<std::string> Journal::Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        // getline meets the end of the file only on a line without its line break, so an entry cut
        // short is left out.
        if (!in.eof()) lines.push_back(line);
    }
    return lines;
}

}  // namespace gorvex::kill
