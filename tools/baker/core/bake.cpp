/*
 * Compares the plan with the manifest in the assets folder, has the cache make what is missing,
 * and installs the results. Jobs are collected with inputs before their users, made by several
 * threads, and only when all have succeeded is the assets folder touched. Files that the plan no
 * longer names are then removed, and the manifest is written last. A bake that stops midway
 * therefore leaves old entries behind, and the next one repeats those installs from the cache.
 */
#include "core/bake.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "core/cache.h"

namespace gorvex::baker {
namespace {

// Lists the files that the baker has put into the assets folder, each with its key.
constexpr const char* manifestName = ".baked";
using Manifest = std::map<std::string, std::string>;

// Each line is a key, a space and a path. The key comes first because it holds no blanks, while
// the path takes the rest of the line and may. Without a manifest every output counts as outdated.
Manifest ReadManifest(const fs::path& file) {
    Manifest manifest;
    if (!fs::exists(file)) return manifest;
    std::istringstream lines(ReadFile(file));
    for (std::string key, output; lines >> key && std::getline(lines >> std::ws, output);) manifest[output] = key;
    return manifest;
}

void WriteManifest(const fs::path& file, const Manifest& manifest) {
    std::string text;
    for (const auto& [output, key] : manifest) text += key + " " + output + "\n";
    WriteFile(file, text);
}

// An empty pattern becomes "**" and matches everything. With no flags given, a star also runs
// across slashes, so "card" finds an output in any folder.
bool IsChosen(const Job& job, const std::string& only) {
    const auto matches = [pattern = "*" + only + "*"](const std::string& name) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    };
    return matches(job.name) || std::ranges::any_of(job.outputs, matches);
}

// Appends the job, after its inputs, unless the cache has it.
void CollectMissing(const JobRef& job, const Cache& cache, std::set<std::string>& seen, std::vector<JobRef>& missing) {
    // Jobs are told apart by key, so two with equal keys are made once. A cached job ends the
    // walk, since its inputs are needed only to make it.
    if (!seen.insert(job->key.hex()).second || cache.Has(*job)) return;
    for (const JobRef& input : job->inputs) CollectMissing(input, cache, seen, missing);
    missing.push_back(job);
}

bool MakeAll(const std::vector<JobRef>& missing, Cache& cache, int threadCount) {
    std::mutex mutex;
    // A set, because a failing input is met again through every job that uses it, each time with
    // the same message.
    std::set<std::string> errors;
    // The first pass steps over what another thread or baker is busy with; the second waits for it.
    for (const auto whenBusy : {Cache::WhenBusy::skip, Cache::WhenBusy::wait}) {
        if (!errors.empty()) break;
        std::atomic<size_t> next = 0;
        const auto work = [&] {
            for (size_t i = next++; i < missing.size(); i = next++) {
                try {
                    // The result can be ignored: a job skipped in the first pass comes round again
                    // in the second, where finished ones are found in the cache.
                    cache.Ensure(*missing[i], whenBusy);
                } catch (const std::exception& error) {
                    const std::lock_guard lock(mutex);
                    errors.insert(error.what());
                }
            }
        };
        // The threads are joined when this vector goes out of scope at the end of the pass. That
        // keeps the passes apart and lets the errors be read without the lock.
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) threads.emplace_back(work);
    }
    for (const std::string& error : errors) fmt::print(stderr, "baker: {}\n", error);
    return errors.empty();
}

// Through a rename, so that a game that is running never reads half a file.
void Install(const fs::path& from, const fs::path& to) {
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the old file in one step.
    const fs::path beside = to.string() + ".new";
    fs::create_directories(to.parent_path());
    // An interrupted bake may have left this file, and neither a link nor a copy would overwrite
    // it.
    fs::remove(beside);
    std::error_code notLinked;
    // A linked file shares its bytes with the cache, so editing it in place in the assets folder
    // would change the cached result too. Linking fails across file systems, hence the copy.
    fs::create_hard_link(from, beside, notLinked);
    if (notLinked) fs::copy_file(from, beside);
    fs::rename(beside, to);
    fs::remove(beside);  // a rename between two links to one file leaves both
}

}  // namespace

bool Bake(const Plan& plan, const BakeOptions& options) {
    Cache cache(options.cache);
    Manifest manifest = ReadManifest(options.out / manifestName);

    std::map<std::string, JobRef> outdated;
    std::set<std::string> seen;
    std::vector<JobRef> missing;
    for (const auto& [output, job] : plan.outputs()) {
        const auto entry = manifest.find(output);
        // Only the presence of the file is checked, not its content: one changed by hand stays
        // until its key changes or it is deleted.
        const bool isCurrent =
            entry != manifest.end() && entry->second == job->key.hex() && fs::exists(options.out / output);
        if (isCurrent || !IsChosen(*job, options.only)) continue;
        outdated[output] = job;
        CollectMissing(job, cache, seen, missing);
    }
    if (!MakeAll(missing, cache, options.jobs)) return false;

    for (const auto& [output, job] : outdated) {
        Install(cache.FolderOf(*job) / output, options.out / output);
        manifest[output] = job->key.hex();
    }
    // Looks at the whole plan and not at the chosen jobs, so a bake narrowed by a pattern does not
    // remove the outputs it passed over.
    const auto isStale = [&](const auto& entry) { return !plan.outputs().contains(entry.first); };
    for (const auto& entry : manifest) {
        if (isStale(entry)) fs::remove(options.out / entry.first);
    }
    const size_t removed = std::erase_if(manifest, isStale);

    if (!outdated.empty() || removed > 0) {
        WriteManifest(options.out / manifestName, manifest);
        fmt::print("baker: {} jobs run, {} files updated, {} removed\n", cache.madeCount(), outdated.size(), removed);
    }
    return true;
}

}  // namespace gorvex::baker
