// Ways to spoil a file of a home folder, for the checks that a start gets past each of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bytes.h"

namespace gorvex::test {

enum class Breakage {
    Folder,      // a folder in place of the file
    Pipe,        // a FIFO, whose opening for reading waits for a writer
    Unreadable,  // mode 000, with the right to pass over it dropped (see ReadRightsDropped)
    Empty,
    CutShort,  // half of it
    Flipped,   // one byte in the middle inverted
};

std::string_view NameOf(Breakage breakage);
// Whether the content is still there, only out of reach; such a file must come out of a run as it went in.
bool IsOutOfReach(Breakage breakage);
void Break(const std::filesystem::path& path, Breakage breakage);

// A list of writes as a crash in the middle of landing them leaves it in the home: each entry W (write) or D (delete),
// the path from the home, and for a write the content.
struct PendingWrite {
    char kind;
    std::string path;
    std::string content = "written";
};
void PutPendingWrites(const std::filesystem::path& home, const std::vector<PendingWrite>& entries);

// What stands at the path: its kind, its mode and its bytes, so that a change of any of them shows.
std::string Fingerprint(const std::filesystem::path& path);

// Root reads a file of mode 000 all the same. While one of these lives, the calling thread has no right to read past
// the modes, and only it, which is where the game reads its files; as another user it changes nothing.
class ReadRightsDropped {
public:
    ReadRightsDropped();
    ~ReadRightsDropped();
    ReadRightsDropped(const ReadRightsDropped&) = delete;
    ReadRightsDropped& operator=(const ReadRightsDropped&) = delete;

private:
    bool isDropped_ = false;
};

}  // namespace gorvex::test
