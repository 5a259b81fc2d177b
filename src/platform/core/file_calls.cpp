/*
 * Reads, replaces, deletes and lists files on the disk at once, turning each path through Place
 * into a folder descriptor and a name for the *at calls. A failure leaves through one of three
 * exits: Fail only raises, after counting and noting a failed change, while FailToRead and
 * FailToReplace also hand the path to Keep. IsOutOfReach asks IsKept first, so such a path is then
 * left alone. The injected failure is shared by all threads under its lock and joins in at the
 * points where a real disk would fail.
 */
#include "platform/core/file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/kept_files.h"
#include "platform/core/log.h"
#include "platform/core/opened_folders.h"
#include "platform/core/save_names.h"
#include "platform/core/save_troubles.h"

namespace gorvex::Files {
namespace {

namespace fs = std::filesystem;

std::string_view VerbOf(Action action) {
    switch (action) {
        case Action::Read: return "read";
        case Action::Write: return "write";
        case Action::Delete: return "delete";
        case Action::Make: return "make";
    }
    return "change";
}

// Owns one descriptor and closes it at the end of its scope; a negative number stands for a failed
// open and is left alone. It cannot be copied, yet OpenAt can return one, since C++17 builds the
// result directly in the caller's variable.
class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    ~Descriptor() {
        if (isOpen()) close(number_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }

private:
    int number_;
};

Descriptor OpenAt(const fs::path& path, int flags) {
    const Place place(path);
    return Descriptor(openat(place.folder(), place.name(), flags | O_CLOEXEC));
}

std::mutex injectedLock;
std::optional<std::pair<fs::path, int>> injected;

// Gives 0 when nothing is to fail. With ENOSPC injected, a write beneath the folder gets ENOSPC
// but a delete gets 0. The look at the file does not follow links, because a delete removes the
// link itself, even one that points nowhere.
int InjectedCode(Action action, const fs::path& path) {
    int code = 0;
    {
        const std::scoped_lock lock(injectedLock);
        if (injected && Within(path, injected->first)) code = injected->second;
    }
    // As on a disk: a full one still deletes, and nothing fails to delete what is not there.
    if (action == Action::Delete) {
        struct stat status{};
        const Place place(path);
        if (code == ENOSPC || code == EDQUOT ||
            fstatat(place.folder(), place.name(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            code = 0;
        }
    }
    return code;
}

// EPERM passes here because it stands for a file that cannot be replaced, not for a failing disk:
// WriteNow brings it up only at the rename, once the draft is written.
void FailIfInjected(Action action, const fs::path& path) {
    if (const int code = InjectedCode(action, path); code != 0 && code != EPERM) Fail(action, path, code);
}

// For a file that is there and cannot be read, whatever it holds.
[[noreturn]] void FailToRead(const fs::path& path, int code) {
    Keep(path);
    throw std::system_error(code, std::generic_category(),
                            fmt::format("cannot read {}, which is left as it is", NameOf(path)));
}

// Raises SetAside rather than a plain system_error, so that a caller can tell one stubborn file
// from a disk that takes nothing.
[[noreturn]] void FailToReplace(Action action, const fs::path& path, int code) {
    Keep(path);
    CountFailedChange(true);
    NoteTrouble(Trouble::Unwritable);
    throw SetAside(code, std::generic_category(),
                   fmt::format("cannot {} {}, which is left as it is", VerbOf(action), NameOf(path)));
}

// A write may take only part of the content: if 4 of 10 bytes went out, the next turn offers the
// other 6. An interrupted call is tried again, and empty content succeeds without a call.
bool WriteAll(const Descriptor& file, ByteSpan content) {
    while (!content.empty()) {
        const ssize_t count = write(file.number(), content.data(), content.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) content = content.subspan(static_cast<size_t>(count));
    }
    return true;
}

bool IsFolder(const fs::path& path) {
    const Place place(path);
    struct stat status{};
    // Follows links, so a link to a folder counts as one.
    return fstatat(place.folder(), place.name(), &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// Works from the top down by recursion: for a/b/c where only a exists, it makes a/b and then
// a/b/c. EEXIST is accepted, since another thread or process may have made the folder after the
// check.
void MakeFolders(const fs::path& folder) {
    if (folder.empty() || IsFolder(folder)) return;
    MakeFolders(folder.parent_path());
    FailIfInjected(Action::Make, folder);
    const Place place(folder);
    if (mkdirat(place.folder(), place.name(), S_IRWXU) != 0 && errno != EEXIST) Fail(Action::Make, folder, errno);
}

std::string DraftEnding() {
    std::array<uint8_t, SaveNames::draftEndingSize> random{};
    if (getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
        throw std::system_error(errno, std::generic_category(), "no random numbers for a draft's name");
    }
    std::string ending;
    for (const uint8_t value : random)
        ending.push_back(SaveNames::draftAlphabet[value % SaveNames::draftAlphabet.size()]);
    return ending;
}

// A file that stands where one of the folders on the way must be: nothing can be written there until it goes.
bool IsBlockedOnTheWay(const fs::path& path) {
    for (fs::path folder = path.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        const Place place(folder);
        struct stat status{};
        // The nearest thing that exists on the way up decides, and only a missing folder sends the
        // search further up.
        if (fstatat(place.folder(), place.name(), &status, 0) == 0) return !S_ISDIR(status.st_mode);
        // ENOTDIR means that a file stands still higher: if a is a file, looking at a/b already
        // says so. Other errors, such as EACCES, prove no such file.
        if (errno != ENOENT) return errno == ENOTDIR;
    }
    return false;
}

}  // namespace

[[noreturn]] void Fail(Action action, const fs::path& path, int code) {
    if (action != Action::Read) {
        CountFailedChange();
        NoteTrouble(TroubleOf(code));
    }
    throw std::system_error(code, std::generic_category(), fmt::format("cannot {} {}", VerbOf(action), NameOf(path)));
}

Bytes ReadNow(const fs::path& path, size_t maxSize) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const Descriptor file = OpenAt(path, O_RDONLY | O_NONBLOCK);
    // A missing file is not kept, so a later write can still create it.
    if (!file.isOpen() && (errno == ENOENT || errno == ENOTDIR)) Fail(Action::Read, path, errno);
    struct stat status{};
    if (!file.isOpen() || fstat(file.number(), &status) != 0) FailToRead(path, errno);
    // A folder opens for reading without an error, so the type has to be checked apart.
    if (!S_ISREG(status.st_mode)) FailToRead(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    // Too large a file can be read in principle, so this raises without keeping it, and it may
    // still be replaced.
    if (static_cast<size_t>(status.st_size) > maxSize) Fail(Action::Read, path, EFBIG);

    Bytes content(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = read(file.number(), content.data() + filled, content.size() - filled);
        // The file has shrunk since its size was taken; the content is cut to what was read. Bytes
        // added since then are not read.
        if (count == 0) break;
        if (count < 0 && errno != EINTR) FailToRead(path, errno);
        if (count > 0) filled += static_cast<size_t>(count);
    }
    content.resize(filled);
    return content;
}

void WriteNow(const fs::path& path, ByteSpan content) {
    // Outside a run there are no options to ask, and the write is synced.
    const bool sync = !Device::exists() || Device::current().options().syncFiles;
    MakeFolders(path.parent_path());
    FailIfInjected(Action::Write, path);

    // Write beside the file, then rename: a crash leaves the old content or the new, never half of each.
    const Descriptor folder =
        OpenAt(path.parent_path().empty() ? fs::path(".") : path.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen()) Fail(Action::Write, path, errno);
    const std::string fileName = path.filename().string();
    std::string draft;
    int made = -1;
    // O_EXCL refuses a name that is already taken, which leads to another random ending, up to 100
    // times. Any other error would come back with each name, so it ends the loop.
    for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
        draft = fmt::format("{}{}{}", fileName, SaveNames::draftMark, DraftEnding());
        made = openat(folder.number(), draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (made < 0 && errno != EEXIST) break;
    }
    const Descriptor file(made);
    if (!file.isOpen()) Fail(Action::Write, path, errno);
    const int injectedCode = InjectedCode(Action::Write, path);
    // The order matters: the content must be on the disk before the rename, or a power cut could
    // leave the final name on an incomplete file. An injected EPERM stops just short of the
    // rename, so the old file stays.
    if (!WriteAll(file, content) || (sync && fsync(file.number()) != 0) || injectedCode == EPERM ||
        renameat(folder.number(), draft.c_str(), folder.number(), fileName.c_str()) != 0) {
        // The code is taken before the draft is removed, as unlinkat may overwrite errno.
        const int code = injectedCode == EPERM ? EPERM : errno;
        unlinkat(folder.number(), draft.c_str(), 0);
        if (code == EPERM) FailToReplace(Action::Write, path, code);
        Fail(Action::Write, path, code);
    }
    // Makes the rename durable. Some file systems cannot, and the file is in place all the same.
    if (sync) fsync(folder.number());
}

void DeleteNow(const fs::path& path) {
    const int injectedCode = InjectedCode(Action::Delete, path);
    const Place place(path);
    if (injectedCode == EPERM) FailToReplace(Action::Delete, path, EPERM);
    if (injectedCode != 0) Fail(Action::Delete, path, injectedCode);
    // A file that is already gone counts as deleted.
    if (unlinkat(place.folder(), place.name(), 0) == 0 || errno == ENOENT) return;
    if (errno == EPERM) FailToReplace(Action::Delete, path, EPERM);
    Fail(Action::Delete, path, errno);
}

bool ExistsNow(const fs::path& path) {
    // Whatever stands there, so that reading it tells what is wrong with it.
    const Place place(path);
    struct stat status{};
    // An error such as EACCES answers true, as it does not show that the file is missing.
    return fstatat(place.folder(), place.name(), &status, 0) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::vector<fs::path> ListNow(const fs::path& folder) {
    const Place place(folder);
    const int descriptor = openat(place.folder(), place.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        Fail(Action::Read, folder, errno);
    }
    DIR* const listing = fdopendir(descriptor);
    if (listing == nullptr) {
        const int code = errno;
        // Once fdopendir succeeds, the listing owns the descriptor and closedir closes it; only
        // after a failure must it be closed here.
        close(descriptor);
        Fail(Action::Read, folder, code);
    }
    std::vector<fs::path> files;
    // readdir returns null both at the end and on a failure, and only errno tells them apart. It
    // must be 0 before each call, as the fstatat in the loop may also set it.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        struct stat status{};
        if (fstatat(descriptor, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
            files.push_back(folder / entry->d_name);
        }
        errno = 0;
    }
    const int code = errno;
    closedir(listing);
    if (code != 0) Fail(Action::Read, folder, code);
    return files;
}

bool IsOutOfReach(const fs::path& path) {
    if (IsKept(path)) return true;
    const Descriptor file = OpenAt(path, O_RDONLY | O_NONBLOCK);
    struct stat status{};
    int code = 0;
    if (!file.isOpen()) {
        // A missing file is within reach, since a write can make it. ENOTDIR counts as out of
        // reach only while a file really blocks the way, as when data is a file and data/save is
        // asked for.
        if (errno == ENOENT || (errno == ENOTDIR && !IsBlockedOnTheWay(path))) return false;
        code = errno;
    } else if (fstat(file.number(), &status) != 0) {
        code = errno;
    } else if (!S_ISREG(status.st_mode)) {
        code = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    } else {
        return false;
    }
    NoteTrouble(Trouble::Unwritable);
    try {
        // Called for its keeping and its message; the exception ends in the log here, so that the
        // caller can skip the file instead of failing.
        FailToRead(path, code);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    return true;
}

void InjectFailures(const fs::path& folder, int code) {
    const std::scoped_lock lock(injectedLock);
    if (code == 0) {
        injected.reset();
    } else {
        // A second call replaces the first, so one folder at most fails at a time.
        injected.emplace(folder.lexically_normal(), code);
    }
}

}  // namespace gorvex::Files
