// The results of jobs, one folder a key. Any number of threads and bakers may share a cache.
#pragma once

#include <atomic>

#include "core/plan.h"

namespace gorvex::baker {

class Cache {
public:
    enum class WhenBusy { wait, skip };

    explicit Cache(const fs::path& folder);

    fs::path FolderOf(const Job& job) const { return folder_ / job.key.hex(); }
    bool Has(const Job& job) const { return fs::exists(FolderOf(job)); }

    // Makes the job and its inputs unless they are there. False when it was skipped because someone else is at it.
    bool Ensure(const Job& job, WhenBusy whenBusy);

    int madeCount() const { return madeCount_; }

private:
    void Make(const Job& job);

    fs::path folder_;
    std::atomic<int> madeCount_ = 0;
};

}  // namespace gorvex::baker
