#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/log.h"

namespace gorvex::Files {
namespace {

namespace fs = std::filesystem;

// What lies between a draft's file name and its random ending, so that a start can tell drafts from files.
constexpr std::string_view draftMark = ".draft-";
// The writes of one Together, beside the files that they replace, until all of them have landed.
constexpr char pendingFile[] = "pending-writes";
constexpr std::string_view pendingHeader = "gorvex pending writes 1\n";

std::atomic<int64_t> failedChanges = 0;

// Why saving has failed in this run, each cause with whether somebody has been told of it.
std::mutex troublesLock;
std::map<Trouble, bool> troubles;

Trouble TroubleOf(int code) {
    if (code == ENOSPC || code == EDQUOT) return Trouble::DiskFull;
    if (code == EROFS) return Trouble::ReadOnly;
    return Trouble::Unwritable;
}

void NoteTrouble(Trouble trouble) {
    const std::scoped_lock lock(troublesLock);
    troubles.try_emplace(trouble, false);
}

// The files that were there but could not be read, for another reason than their content. They may still hold what
// the player has, so the run goes on without them and leaves them as they are: writes and deletes pass them by.
std::mutex keptLock;
std::set<fs::path> kept;

// A kept folder keeps everything in it.
bool IsKept(const fs::path& path) {
    const std::scoped_lock lock(keptLock);
    for (fs::path place = path.lexically_normal(); !place.empty(); place = place.parent_path()) {
        if (kept.contains(place)) return true;
        if (place == place.root_path()) break;
    }
    return false;
}

// The path from the folder, or none when it lies elsewhere. Both are taken as they are written, links and all.
std::optional<fs::path> Within(const fs::path& path, const fs::path& folder) {
    fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
}

// Messages may travel in an error report, so they leave out the player's folders: a file of the home is named from
// there, any other by its name alone.
std::string NameOf(const fs::path& path) {
    if (Device::exists()) {
        if (const std::optional<fs::path> relative = Within(path, Device::current().options().home)) {
            return relative->string();
        }
    }
    return path.filename().string();
}

// What a test has the disk answer to every change beneath a folder.
std::mutex injectedLock;
std::optional<std::pair<fs::path, int>> injected;

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno);

void FailIfInjected(std::string_view action, const fs::path& path) {
    int code = 0;
    {
        const std::scoped_lock lock(injectedLock);
        if (injected && Within(path, injected->first)) code = injected->second;
    }
    // As on a disk: a full one still deletes, and nothing fails to delete what is not there.
    if (action == "delete") {
        struct stat status{};
        if (code == ENOSPC || code == EDQUOT || lstat(path.c_str(), &status) != 0) code = 0;
    }
    if (code != 0) Fail(action, path, code);
}

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code) {
    if (action != "read") {
        ++failedChanges;
        NoteTrouble(TroubleOf(code));
    }
    throw std::system_error(code, std::generic_category(), fmt::format("cannot {} {}", action, NameOf(path)));
}

// For a file that is there and cannot be read, whatever it holds.
[[noreturn]] void FailToRead(const fs::path& path, int code) {
    {
        const std::scoped_lock lock(keptLock);
        kept.insert(path.lexically_normal());
    }
    throw std::system_error(code, std::generic_category(),
                            fmt::format("cannot read {}, which is left as it is", NameOf(path)));
}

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

bool WriteAll(const Descriptor& file, ByteSpan content) {
    while (!content.empty()) {
        const ssize_t count = write(file.number(), content.data(), content.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) content = content.subspan(static_cast<size_t>(count));
    }
    return true;
}

void MakeFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty() || fs::is_directory(folder, ignored)) return;
    MakeFolders(folder.parent_path());
    FailIfInjected("make", folder);
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("make", folder);
}

// Makes a rename durable. Some file systems cannot, and the file is in place all the same.
void SyncFolder(const fs::path& folder) {
    const Descriptor handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen()) fsync(handle.number());
}

Bytes ReadNow(const fs::path& path, size_t maxSize) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen() && (errno == ENOENT || errno == ENOTDIR)) Fail("read", path);
    struct stat status{};
    if (!file.isOpen() || fstat(file.number(), &status) != 0) FailToRead(path, errno);
    if (!S_ISREG(status.st_mode)) FailToRead(path, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    if (static_cast<size_t>(status.st_size) > maxSize) Fail("read", path, EFBIG);

    Bytes content(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = read(file.number(), content.data() + filled, content.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) FailToRead(path, errno);
        if (count > 0) filled += static_cast<size_t>(count);
    }
    content.resize(filled);
    return content;
}

void WriteNow(const fs::path& path, ByteSpan content) {
    const bool sync = !Device::exists() || Device::current().options().syncFiles;
    MakeFolders(path.parent_path());
    FailIfInjected("write", path);

    // Write beside the file, then rename: a crash leaves the old content or the new, never half of each.
    std::string draft = fmt::format("{}{}XXXXXX", path.string(), draftMark);
    const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));
    if (!file.isOpen()) Fail("write", path);
    if (!WriteAll(file, content) || (sync && fsync(file.number()) != 0) || rename(draft.c_str(), path.c_str()) != 0) {
        const int code = errno;
        unlink(draft.c_str());
        Fail("write", path, code);
    }
    if (sync) SyncFolder(path.parent_path());
}

void DeleteNow(const fs::path& path) {
    FailIfInjected("delete", path);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

// A file stands where one of the folders on the way must be: nothing can be written there until it goes.
bool IsBlockedOnTheWay(const fs::path& path) {
    for (fs::path folder = path.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        struct stat status{};
        if (stat(folder.c_str(), &status) == 0) return !S_ISDIR(status.st_mode);
        if (errno != ENOENT) return errno == ENOTDIR;
    }
    return false;
}

// Whether something stands there that cannot be read, or in the way of the file. It is then kept like a file whose
// reading failed, and the log says so, once: a file that nobody read before replacing or deleting it is no less the
// player's, and a file in the way of a folder would fail every write beneath it.
bool IsOutOfReach(const fs::path& path) {
    if (IsKept(path)) return true;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status{};
    int code = 0;
    if (!file.isOpen()) {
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
        FailToRead(path, code);
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    return true;
}

// By path relative to the home folder: the new content, or none for a delete.
using Changes = std::map<fs::path, std::optional<Bytes>>;

struct Held {
    fs::path home;
    Changes changes;
};

// Each thread holds its own writes: the back end's must not wait for the game's.
thread_local std::optional<Held> held;

// The home whose pending writes could not all land; nothing else may be written before they have.
std::mutex unlandedLock;
std::optional<fs::path> unlandedHome;
// The writes of a Together whose list could not be written, a full disk say. They are the run's newest, so they land
// before any other write, or merged into the next Together, as soon as the disk takes them: the files that a later
// write changes must not get ahead of them. A new run starts without them.
std::optional<Held> unwritten;

std::optional<fs::path> HeldPath(const fs::path& path) {
    if (!held) return std::nullopt;
    return Within(path, held->home);
}

const std::optional<Bytes>* FindHeld(const fs::path& path) {
    const std::optional<fs::path> relative = HeldPath(path);
    if (!relative) return nullptr;
    const auto change = held->changes.find(*relative);
    return change == held->changes.end() ? nullptr : &change->second;
}

void Append(Bytes& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendBlock(Bytes& out, ByteSpan block) {
    Append(out, block.size(), 8);
    out.insert(out.end(), block.begin(), block.end());
}

Bytes Encode(const Changes& changes) {
    Bytes out(pendingHeader.begin(), pendingHeader.end());
    for (const auto& [path, content] : changes) {
        out.push_back(content ? 'W' : 'D');
        AppendBlock(out, AsBytes(path.string()));
        AppendBlock(out, content ? ByteSpan(*content) : ByteSpan());
    }
    return out;
}

// Whether the game itself could have listed the path: a file directly in the home or in its data folder, or the
// preference file, by a plain name of the kind the game gives its files; never a draft, the list itself, the lock,
// a folder of the home, nor anything of the bundle cache or the back end. Such a list lands where the files are, as
// every other write of them does, also when a folder of the home is a link.
bool IsOwnName(const fs::path& path) {
    constexpr size_t longestName = 64;
    std::vector<std::string> parts;
    for (const fs::path& part : path) parts.push_back(part.string());
    const auto plain = [](const std::string& name) {
        const auto isPlain = [](char letter) {
            return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-' || letter == '.';
        };
        return !name.empty() && name.size() <= longestName && name.front() != '.' &&
               name.find(draftMark) == std::string::npos && std::ranges::all_of(name, isPlain);
    };
    if (parts.empty() || parts.size() > 3 || !std::ranges::all_of(parts, plain)) return false;
    // What lies directly in the home and is no save file.
    constexpr std::array<std::string_view, 5> others = {pendingFile, "lock", "data", "cache", "server"};
    if (parts.size() == 1) return std::ranges::find(others, parts[0]) == others.end();
    if (parts.size() == 3) return parts[0] == "data" && parts[1] == "preferences" && parts[2] == "preferences.json";
    return parts[0] == "data" && parts[1] != "preferences";
}

Changes Decode(ByteSpan in) {
    const auto take = [&in](size_t count) {
        if (in.size() < count) throw std::runtime_error("the pending writes are cut short");
        const ByteSpan part = in.first(count);
        in = in.subspan(count);
        return part;
    };
    const auto takeBlock = [&] {
        uint64_t size = 0;
        const ByteSpan width = take(8);
        for (int i = 7; i >= 0; --i) size = size << 8 | width[static_cast<size_t>(i)];
        return take(static_cast<size_t>(size));
    };
    if (AsText(take(pendingHeader.size())) != pendingHeader) throw std::runtime_error("the pending writes are unknown");
    Changes changes;
    while (!in.empty()) {
        const uint8_t kind = take(1)[0];
        const fs::path path(std::string(AsText(takeBlock())));
        const ByteSpan content = takeBlock();
        if (kind != 'W' && kind != 'D') throw std::runtime_error("the pending writes are damaged");
        if (path.is_absolute() || !IsOwnName(path)) {
            throw std::runtime_error("the pending writes name a file that the game does not write");
        }
        changes[path] = kind == 'W' ? std::optional(Bytes(content.begin(), content.end())) : std::nullopt;
    }
    return changes;
}

// The pending file goes last, so that a crash on the way only means landing the same content again. A file whose place
// is taken for good (a folder where it goes, a file where one of its folders goes) is kept as it is and logged once,
// and the rest lands all the same: it must not hold back every later write. Any other failure, a full disk say, keeps
// the list for another try.
void Land(const fs::path& home, const Changes& changes) {
    for (const auto& [path, content] : changes) {
        const fs::path file = home / path;
        if (IsOutOfReach(file)) continue;
        content ? WriteNow(file, *content) : DeleteNow(file);
    }
    DeleteNow(home / pendingFile);
}

void LandPending(const fs::path& home) {
    const fs::path pending = home / pendingFile;
    if (!Exists(pending)) return;
    Changes changes;
    try {
        changes = Decode(ReadNow(pending, defaultMaxSize));
    } catch (const std::system_error& error) {
        // Not read, so perhaps sound: it stays for a start that can read it, and nothing else may land before. A
        // process that starts again on the same home has said so already.
        static std::set<fs::path> reported;
        bool isNew = false;
        {
            const std::scoped_lock lock(keptLock);
            isNew = reported.insert(home).second;
            kept.insert(home);
        }
        if (isNew) Log::Error(fmt::format("{}; nothing is saved until it can be read", error.what()));
        // The player must learn that this run saves nothing, as for any write that fails.
        NoteTrouble(Trouble::Unwritable);
        return;
    } catch (const std::exception& error) {
        // Written by rename, it is whole or absent; a damaged one came from elsewhere and would fail at every start.
        Log::Exception(error);
        DeleteNow(pending);
        return;
    }
    Land(home, changes);
}

// With unlandedLock held.
void LandUnlanded() {
    if (unlandedHome) {
        LandPending(*unlandedHome);
        unlandedHome.reset();
    }
    // Once the run that held them has ended, they have no home to go to.
    if (!unwritten || !Device::exists() || Device::current().options().home.lexically_normal() != unwritten->home) {
        return;
    }
    // Once the list of writes is in place, the next start finishes them, whatever happens meanwhile.
    WriteNow(unwritten->home / pendingFile, Encode(unwritten->changes));
    const Held landing = *std::exchange(unwritten, std::nullopt);
    unlandedHome = landing.home;
    Land(landing.home, landing.changes);
    unlandedHome.reset();
}

void LandLeftOver() {
    const std::scoped_lock lock(unlandedLock);
    LandUnlanded();
}

bool IsDraft(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    const size_t mark = name.rfind(draftMark);
    std::error_code error;
    return mark != std::string::npos && name.size() == mark + draftMark.size() + 6 && entry.is_regular_file(error);
}

// Links are not followed, but for the game's own folders: their drafts are the game's wherever they lie.
void RemoveDrafts(const fs::path& home) {
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(home, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::end(entry); entry.increment(error)) {
        if (IsDraft(*entry)) DeleteNow(entry->path());
    }
    const bool isDataLinked = fs::is_symlink(home / "data", error);
    for (const fs::path& folder : {home / "data", home / "data" / "preferences"}) {
        if (!isDataLinked && !fs::is_symlink(folder, error)) continue;
        for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::end(entry);
             entry.increment(error)) {
            if (IsDraft(*entry)) DeleteNow(entry->path());
        }
    }
}

}  // namespace

Bytes Read(const fs::path& path, size_t maxSize) {
    if (const std::optional<Bytes>* change = FindHeld(path)) {
        if (!*change) Fail("read", path, ENOENT);
        if ((*change)->size() > maxSize) Fail("read", path, EFBIG);
        return **change;
    }
    return ReadNow(path, maxSize);
}

std::string ReadText(const fs::path& path, size_t maxSize) {
    return std::string(AsText(Read(path, maxSize)));
}

void Write(const fs::path& path, ByteSpan content) {
    if (IsOutOfReach(path)) return;
    if (const std::optional<fs::path> relative = HeldPath(path)) {
        held->changes[*relative] = Bytes(content.begin(), content.end());
        return;
    }
    LandLeftOver();
    WriteNow(path, content);
}

void WriteText(const fs::path& path, std::string_view content) {
    Write(path, AsBytes(content));
}

bool Exists(const fs::path& path) {
    if (const std::optional<Bytes>* change = FindHeld(path)) return change->has_value();
    // What was found out of reach has been logged, and its owner goes on without it.
    if (IsKept(path)) return false;
    // Whatever stands there, so that reading it tells what is wrong with it.
    struct stat status{};
    return stat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void Delete(const fs::path& path) {
    if (IsOutOfReach(path)) return;
    if (const std::optional<fs::path> relative = HeldPath(path)) {
        held->changes[*relative] = std::nullopt;
        return;
    }
    LandLeftOver();
    DeleteNow(path);
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) files.push_back(entry->path());
    }
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        Fail("read", folder, error.value());
    }
    if (held) {
        for (const auto& [path, content] : held->changes) {
            const fs::path file = held->home / path;
            if (file.parent_path() != folder.lexically_normal()) continue;
            std::erase(files, file);
            if (content) files.push_back(file);
        }
    }
    std::ranges::sort(files);
    return files;
}

void Together(const std::function<void()>& action) {
    if (held || !Device::exists()) return action();
    const fs::path home = Device::current().options().home.lexically_normal();
    held.emplace(Held{.home = home});
    std::exception_ptr failure;
    try {
        action();
    } catch (...) {
        failure = std::current_exception();
    }
    Changes changes = std::move(held->changes);
    held.reset();

    if (!changes.empty()) {
        const std::scoped_lock lock(unlandedLock);
        // The newer content of a file wins.
        if (unwritten && unwritten->home == home) changes.merge(unwritten->changes);
        unwritten = Held{.home = home, .changes = std::move(changes)};
        LandUnlanded();
    }
    if (failure) std::rethrow_exception(failure);
}

int64_t FailedChanges() {
    return failedChanges;
}

void FailChangesUnder(const fs::path& folder, int code) {
    const std::scoped_lock lock(injectedLock);
    if (code == 0) {
        injected.reset();
    } else {
        injected.emplace(folder.lexically_normal(), code);
    }
}

std::vector<Trouble> TakeNewTroubles() {
    std::vector<Trouble> news;
    const std::scoped_lock lock(troublesLock);
    for (auto& [trouble, told] : troubles) {
        if (!std::exchange(told, true)) news.push_back(trouble);
    }
    return news;
}

void Recover(const fs::path& home) {
    {
        const std::scoped_lock lock(keptLock);
        std::erase_if(kept, [&home](const fs::path& path) { return Within(path, home).has_value(); });
    }
    {
        const std::scoped_lock lock(troublesLock);
        troubles.clear();
    }
    RemoveDrafts(home);
    const std::scoped_lock lock(unlandedLock);
    unwritten.reset();
    unlandedHome = home.lexically_normal();
    LandPending(*unlandedHome);
    unlandedHome.reset();
}

}  // namespace gorvex::Files
