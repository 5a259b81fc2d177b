#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/device.h"

namespace gorvex::Files {
namespace {

namespace fs = std::filesystem;

// Messages may travel in an error report, so they leave out the player's folders.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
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

}  // namespace

Bytes Read(const fs::path& path, size_t maxSize) {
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

std::string ReadText(const fs::path& path, size_t maxSize) {
    return std::string(AsText(Read(path, maxSize)));
}

void Write(const fs::path& path, ByteSpan content) {
    const bool sync = !Device::exists() || Device::current().options().syncFiles;
    MakeFolders(path.parent_path());

    // Write beside the file, then rename: a crash leaves the old content or the new, never half of each.
    std::string draft = path.string() + ".XXXXXX";
    const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));
    if (!file.isOpen()) Fail("write", path);
    if (!WriteAll(file, content) || (sync && fsync(file.number()) != 0) || rename(draft.c_str(), path.c_str()) != 0) {
        const int code = errno;
        unlink(draft.c_str());
        Fail("write", path, code);
    }
    if (sync) SyncFolder(path.parent_path());
}

void WriteText(const fs::path& path, std::string_view content) {
    Write(path, AsBytes(content));
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

void Delete(const fs::path& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace gorvex::Files
