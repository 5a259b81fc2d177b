#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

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

// Messages may travel in an error report, so they leave out the player's folders.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
    if (action != "read") ++failedChanges;
    throw std::system_error(code, std::generic_category(),
                            fmt::format("cannot {} {}", action, path.filename().string()));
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
    if (folder.empty() || fs::is_directory(folder)) return;
    MakeFolders(folder.parent_path());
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
    struct stat status{};
    if (!file.isOpen() || fstat(file.number(), &status) != 0) Fail("read", path);
    if (!S_ISREG(status.st_mode)) Fail("read", path, EINVAL);
    if (static_cast<size_t>(status.st_size) > maxSize) Fail("read", path, EFBIG);

    Bytes content(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = read(file.number(), content.data() + filled, content.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) filled += static_cast<size_t>(count);
    }
    content.resize(filled);
    return content;
}

void WriteNow(const fs::path& path, ByteSpan content) {
    const bool sync = !Device::exists() || Device::current().options().syncFiles;
    MakeFolders(path.parent_path());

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
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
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

std::optional<fs::path> HeldPath(const fs::path& path) {
    if (!held) return std::nullopt;
    const fs::path relative = path.lexically_normal().lexically_relative(held->home);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative;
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
        if ((kind != 'W' && kind != 'D') || path.empty() || path.is_absolute() || *path.begin() == "..") {
            throw std::runtime_error("the pending writes are damaged");
        }
        changes[path] = kind == 'W' ? std::optional(Bytes(content.begin(), content.end())) : std::nullopt;
    }
    return changes;
}

// The pending file goes last, so that a crash on the way only means landing the same content again.
void Land(const fs::path& home, const Changes& changes) {
    for (const auto& [path, content] : changes) {
        content ? WriteNow(home / path, *content) : DeleteNow(home / path);
    }
    DeleteNow(home / pendingFile);
}

void LandPending(const fs::path& home) {
    const fs::path pending = home / pendingFile;
    if (!Exists(pending)) return;
    Changes changes;
    try {
        changes = Decode(ReadNow(pending, defaultMaxSize));
    } catch (const std::exception& error) {
        // Written by rename, it is whole or absent; a damaged one came from elsewhere and would fail at every start.
        Log::Exception(error);
        DeleteNow(pending);
        return;
    }
    Land(home, changes);
}

void LandLeftOver() {
    const std::scoped_lock lock(unlandedLock);
    if (!unlandedHome) return;
    LandPending(*unlandedHome);
    unlandedHome.reset();
}

void RemoveDrafts(const fs::path& home) {
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(home, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const size_t mark = name.rfind(draftMark);
        if (entry->is_regular_file(error) && mark != std::string::npos && name.size() == mark + draftMark.size() + 6) {
            DeleteNow(entry->path());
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
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

void Delete(const fs::path& path) {
    if (const std::optional<fs::path> relative = HeldPath(path)) {
        held->changes[*relative] = std::nullopt;
        return;
    }
    LandLeftOver();
    DeleteNow(path);
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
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
    const Changes changes = std::move(held->changes);
    held.reset();

    if (!changes.empty()) {
        LandLeftOver();
        // Once the list of writes is in place, the next start finishes them, whatever happens meanwhile.
        WriteNow(home / pendingFile, Encode(changes));
        try {
            Land(home, changes);
        } catch (...) {
            const std::scoped_lock lock(unlandedLock);
            unlandedHome = home;
            throw;
        }
    }
    if (failure) std::rethrow_exception(failure);
}

int64_t FailedChanges() {
    return failedChanges;
}

void Recover(const fs::path& home) {
    RemoveDrafts(home);
    const std::scoped_lock lock(unlandedLock);
    unlandedHome = home.lexically_normal();
    LandPending(*unlandedHome);
    unlandedHome.reset();
}

}  // namespace gorvex::Files
