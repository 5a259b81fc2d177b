/*
 * Spoils files in chosen ways and describes what stands at a path, so that a test can compare it
 * before and after a run. Break works on the path itself, while ReadRightsDropped changes the
 * calling thread's capabilities through raw system calls, without which root would read a file of
 * mode 000. PutPendingWrites lays out the list of unfinished writes byte by byte.
 */
#include "support/device/broken_file.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace gorvex::test {
namespace {

namespace fs = std::filesystem;

// Either right alone lets a thread read past the file modes, so both have to go.
constexpr uint32_t readRights = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

std::string Content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Both halves of the set that the kernel keeps for a thread; only the first word holds these rights.
struct Rights {
    // A pid of 0 means the calling thread.
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct data[2]{};
};

Rights Current() {
    Rights rights;
    if (syscall(SYS_capget, &rights.header, rights.data) != 0) throw std::system_error(errno, std::generic_category());
    return rights;
}

// capset replaces the whole set, so the current one is read first. The permitted rights stay as
// they are, which is what allows an effective right to be taken back later.
void SetEffective(uint32_t effective) {
    Rights rights = Current();
    rights.data[0].effective = effective;
    if (syscall(SYS_capset, &rights.header, rights.data) != 0) throw std::system_error(errno, std::generic_category());
}

}  // namespace

std::string_view NameOf(Breakage breakage) {
    // In the order of the enum, whose value is the index.
    constexpr std::string_view names[] = {"folder", "pipe", "unreadable", "empty", "cut short", "flipped"};
    return names[static_cast<int>(breakage)];
}

bool IsOutOfReach(Breakage breakage) {
    return breakage == Breakage::Folder || breakage == Breakage::Pipe || breakage == Breakage::Unreadable;
}

void Break(const fs::path& path, Breakage breakage) {
    // Read before anything is removed. Only a regular file is opened, since opening a pipe would
    // wait; a missing file counts as empty.
    const std::string content = fs::is_regular_file(path) ? Content(path) : "";
    switch (breakage) {
        case Breakage::Folder:
            fs::remove(path);
            fs::create_directory(path);
            return;
        case Breakage::Pipe:
            fs::remove(path);
            if (mkfifo(path.c_str(), 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
            return;
        case Breakage::Unreadable: fs::permissions(path, fs::perms::none); return;
        case Breakage::Empty: Put(path, ""); return;
        case Breakage::CutShort: Put(path, content.substr(0, content.size() / 2)); return;
        case Breakage::Flipped: {
            std::string flipped = content;
            // Inverting all bits is sure to change the byte; of five bytes it is the one at index
            // 2.
            if (!flipped.empty()) flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
            Put(path, flipped);
            return;
        }
    }
}

void PutPendingWrites(const fs::path& home, const std::vector<PendingWrite>& entries) {
    std::string list = "gorvex pending writes 1\n";
    // Each block after its length in eight bytes, the lowest first.
    const auto block = [&list](std::string_view text) {
        // A length of 300 becomes 0x2C, 0x01 and six zeros.
        for (int i = 0; i < 8; ++i) list.push_back(static_cast<char>(text.size() >> (8 * i)));
        list += text;
    };
    for (const PendingWrite& entry : entries) {
        list.push_back(entry.kind);
        block(entry.path);
        // A delete has an empty second block, so every entry has the same shape.
        block(entry.kind == 'W' ? entry.content : "");
    }
    Put(home / "pending-writes", list);
}

std::string Fingerprint(const fs::path& path) {
    // lstat does not follow links, so a link shows as "other" and not as its target.
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0) return "(none)";
    const auto kind = S_ISREG(status.st_mode) ? "file" : S_ISDIR(status.st_mode) ? "folder" : "other";
    // Read with the rights of the process: a file of mode 000 only shows its bytes while they are not dropped.
    return fmt::format("{} {:o} {}", kind, status.st_mode & 07777, S_ISREG(status.st_mode) ? Content(path) : "");
}

ReadRightsDropped::ReadRightsDropped() {
    const uint32_t effective = Current().data[0].effective;
    // Nothing to drop for an ordinary user, or inside another guard, which then remains the one to
    // give the rights back.
    if ((effective & readRights) == 0) return;
    SetEffective(effective & ~readRights);
    isDropped_ = true;
}

ReadRightsDropped::~ReadRightsDropped() {
    // Has to run on the thread that dropped the rights, as capabilities belong to a thread.
    if (isDropped_) SetEffective(Current().data[0].effective | readRights);
}

}  // namespace gorvex::test
