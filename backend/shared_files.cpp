#include "backend/shared_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gorvex::backend {
namespace {

// What one read moves from the file to the connection.
constexpr size_t BLOCK_SIZE = size_t{32} << 10;
// Files whose readers have all gone are forgotten once there are this many names.
constexpr size_t NAMES_KEPT = 64;

bool IsSame(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

struct SharedFiles::OpenFile {
    int descriptor = -1;
    struct stat status{};
    std::function<void()> closed;

    ~OpenFile() {
        close(descriptor);
        closed();
    }
};

SharedFiles::SharedFiles(std::function<void()> opened, std::function<void()> closed)
    : opened_(std::move(opened)), closed_(std::move(closed)) {}

MHD_Response* SharedFiles::ResponseOf(const std::filesystem::path& path) {
    struct stat now{};
    if (stat(path.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return nullptr;
    std::shared_ptr<OpenFile> file;
    {
        const std::scoped_lock lock(mutex_);
        std::weak_ptr<OpenFile>& known = files_[path.string()];
        file = known.lock();
        // A file replaced or changed since it was opened is opened again; its readers so far keep what they read.
        if (file == nullptr || !IsSame(file->status, now)) {
            const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0) return nullptr;
            file = std::make_shared<OpenFile>();
            file->descriptor = descriptor;
            file->closed = closed_;
            fstat(descriptor, &file->status);
            opened_();
            known = file;
        }
        if (files_.size() > NAMES_KEPT) std::erase_if(files_, [](const auto& entry) { return entry.second.expired(); });
    }
    auto* held = new std::shared_ptr<OpenFile>(file);
    MHD_Response* response = MHD_create_response_from_callback(
        static_cast<uint64_t>(file->status.st_size), BLOCK_SIZE,
        [](void* context, uint64_t position, char* buffer, size_t size) -> ssize_t {
            const auto& read = *static_cast<std::shared_ptr<OpenFile>*>(context);
            const ssize_t count = pread(read->descriptor, buffer, size, static_cast<off_t>(position));
            // The size was promised in the head, so a file that has shrunk ends the connection.
            return count > 0 ? count : MHD_CONTENT_READER_END_WITH_ERROR;
        },
        held, [](void* context) { delete static_cast<std::shared_ptr<OpenFile>*>(context); });
    if (response == nullptr) delete held;
    return response;
}

}  // namespace gorvex::backend
