/*
 * Drives a bundle through download and unpacking, one short step per Advance. While download_ is
 * set the network is polled; otherwise the future of the unpacking thread is. A cached file skips
 * the download, and falls back to it once if it proves damaged.
 */
#include "platform/net/bundle_request.h"

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/net/bundle_cache.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

namespace fs = std::filesystem;

using Unpacking = std::future<std::vector<Bundle::Entry>>;

// A future waits for its thread when it is dropped, so those of cancelled requests wait here instead.
PerRun<std::vector<Unpacking>> abandoned;

bool IsOver(const Unpacking& unpacking) {
    return unpacking.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Headers are enough here because Admit decoded every pixel before storing. The damaged file is
// deleted, and the exception reaches AdvanceUnpacking through the future.
std::vector<Bundle::Entry> ReadCached(const fs::path& file) {
    try {
        return Bundle::Unpack(Files::Read(file, Bundle::maxSize), Bundle::Check::Headers);
    } catch (const std::exception&) {
        Files::Delete(file);
        throw;
    }
}

std::vector<Bundle::Entry> Admit(const fs::path& file, const Bytes& archive) {
    // Raises before anything is stored, so a damaged archive does not enter the cache.
    auto entries = Bundle::Unpack(archive, Bundle::Check::EveryPixel);
    BundleCache::Store(file, archive);
    return entries;
}

}  // namespace

BundleRequest::BundleRequest(std::string url, int version, double timeLimit)
    : url_(std::move(url)), cacheFile_(BundleCache::PathOf(url_, version)), deadline_(Time::now() + timeLimit) {
    std::erase_if(*abandoned, IsOver);
    isFromCache_ = Files::Exists(cacheFile_);
    if (isFromCache_) {
        unpacking_ = std::async(std::launch::async, ReadCached, cacheFile_);
    } else {
        StartDownload();
    }
}

BundleRequest::~BundleRequest() {
    if (unpacking_.valid()) abandoned->push_back(std::move(unpacking_));
}

void BundleRequest::StartDownload() {
    // Time already spent on a damaged cached file counts: of 60 seconds, 2 spent reading leave 58.
    download_.emplace(HttpOptions{.url = url_, .timeLimit = deadline_ - Time::now(), .maxSize = Bundle::maxSize});
}

bool BundleRequest::Advance() {
    return download_ ? AdvanceDownload() : AdvanceUnpacking();
}

bool BundleRequest::AdvanceDownload() {
    const bool hasArrived = download_->isDone();
    progress_ = download_->progress();
    if (!hasArrived) return false;

    error_ = download_->error();
    isTimedOut_ = download_->isTimedOut();
    // std::async keeps its own copy of the bytes, so the download can be dropped on the next line,
    // which also switches Advance over to the unpacking.
    if (!hasError()) unpacking_ = std::async(std::launch::async, Admit, cacheFile_, download_->bytes());
    download_.reset();
    return hasError();
}

bool BundleRequest::AdvanceUnpacking() {
    if (!IsOver(unpacking_)) return false;
    try {
        bundle_ = std::make_shared<Bundle>(unpacking_.get());
        progress_ = 1;
    } catch (const std::exception& failure) {
        // Clearing the flag allows a single retry; a second failure is reported. get() has emptied
        // the future by now, but the new download keeps Advance away from it until Admit starts.
        if (std::exchange(isFromCache_, false)) {
            Log::Warning(std::string("fetching a damaged cached bundle again: ") + failure.what());
            StartDownload();
            return false;
        }
        error_ = failure.what();
    }
    return true;
}

}  // namespace gorvex
