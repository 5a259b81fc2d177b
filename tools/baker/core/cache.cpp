/*
 * Makes a job at most once per key and publishes its result as a folder named after that key,
 * whose existence alone means done. Ensure() sees to the inputs first, then takes a lock file for
 * the key and calls Make(), which builds under "work" and renames the finished folder into place.
 * Threads and separate processes are kept apart by the same file locks.
 */
#include "core/cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

namespace gorvex::baker {
namespace {

// The kernel lets go of the lock when its holder dies, so an interrupted bake blocks nobody.
class FileLock {
public:
    FileLock(const fs::path& file, bool wait) : descriptor_(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (descriptor_ < 0) throw std::runtime_error("cannot write " + file.string());
        // The lock belongs to this opening of the file, so it also keeps out other threads of the
        // same process, which open it for themselves.
        isHeld_ = flock(descriptor_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
    }
    // A copy would close the same descriptor twice.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { close(descriptor_); }

    bool isHeld() const { return isHeld_; }

private:
    int descriptor_;
    bool isHeld_ = false;
};

}  // namespace

Cache::Cache(const fs::path& folder) : folder_(fs::absolute(folder)) {
    fs::create_directories(folder_ / "work");
}

bool Cache::Ensure(const Job& job, WhenBusy whenBusy) {
    if (Has(job)) return true;
    for (const JobRef& input : job.inputs) {
        // Runs before this job's own lock is taken, so nobody holds one lock while waiting for
        // another.
        if (!Ensure(*input, whenBusy)) return false;
    }
    const fs::path lockFile = folder_ / "work" / (job.key.hex() + ".lock");
    const FileLock lock(lockFile, whenBusy == WhenBusy::wait);
    if (!lock.isHeld()) return false;
    // Asked again because another holder may have finished the job between the first look and the
    // lock.
    if (!Has(job)) Make(job);
    fs::remove(lockFile);  // whoever comes later finds the result and makes nothing
    return true;
}

// Call only with the job's lock held, since the work folder is cleared and reused under the same
// name.
void Cache::Make(const Job& job) {
    const fs::path work = folder_ / "work" / job.key.hex();
    Bench bench{.folder = work / "result", .scratch = work / "scratch"};
    fs::remove_all(work);
    fs::create_directories(bench.folder);
    fs::create_directories(bench.scratch);
    for (const std::string& output : job.outputs) fs::create_directories((bench.folder / output).parent_path());
    for (const JobRef& input : job.inputs) bench.inputs.push_back(FolderOf(*input));

    try {
        job.make(bench);
        for (const std::string& output : job.outputs) {
            // Checked before publishing: once the folder is in place the job counts as done, and a
            // missing output would never be made up for.
            if (!fs::exists(bench.folder / output)) throw std::runtime_error("did not write " + output);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(job.name + ": " + error.what());
    }
    // One rename publishes the result, so nobody ever sees half of it.
    fs::rename(bench.folder, FolderOf(job));
    fs::remove_all(work);
    ++madeCount_;
}

}  // namespace gorvex::baker
