// The start-up download of the bundles that the device lacks.
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "server/bundle_manager.h"
#include "server/server_hooks.h"

namespace gorvex {

// A picture set is listed only while it is open, which updateIsOpen refreshes first. A name for
// which itemSet finds nothing is listed too.
std::vector<std::string> BundleManager::CreateDownloadBundles() const {
    const ServerHooks& collection = ServerHooks::instance();
    collection.updateIsOpen();
    std::vector<std::string> names;
    for (const Row& row : bundles()) {
        const auto set = collection.itemSet(std::string(row.name));
        if (!set || set->isOpen) names.emplace_back(row.name);
    }
    return names;
}

// Empty while firstBoot is set, because CheckHasData then says yes to every name; Download ends
// without a request.
std::vector<std::string> BundleManager::MissingBundles() const {
    std::vector<std::string> names = CreateDownloadBundles();
    std::erase_if(names, [this](const std::string& name) { return CheckHasData(name); });
    return names;
}

Routine BundleManager::Download() {
    downloading_ = true;
    hasError_ = false;
    downloadedNewItemSet_.clear();
    // MissingBundles asks the cache, so the cache has to be ready first.
    co_await Until(BundleCache::isReady);

    const std::vector<std::string> names = MissingBundles();
    downloadIndex_ = 0;
    downloadPer_ = 0;
    downloadNum_ = static_cast<int>(names.size());
    for (const std::string& name : names) {
        co_await DownloadOne(name);
        // One failure ends the run. With three names and the second failing, downloadIndex_ stays
        // 1 and the third is not tried; the next run lists again what is still missing.
        if (hasError_) break;
        ++downloadIndex_;
        downloadPer_ = 0;
    }

    const ServerHooks& collection = ServerHooks::instance();
    collection.updateHasData();
    for (const std::string& name : names) {
        const auto set = collection.itemSet(name);
        if (set && !set->existsHasItem) downloadedNewItemSet_.push_back(name);
    }
    downloading_ = false;
}

// Does not take the bundle from the request: the aim is to have it in the cache. The progress is
// copied each frame for downloadPer().
Routine BundleManager::DownloadOne(std::string name) {
    const Address address = GetUrl(name);
    BundleRequest request(address.url, address.version, TIME_OUT);
    while (!request.isDone()) {
        downloadPer_ = request.progress();
        co_await NextFrame();
    }
    hasError_ = request.hasError();
    if (request.isTimedOut()) {
        Log::Warning(fmt::format("timeout url={0}", address.url));
    } else if (hasError_) {
        Log::Warning(fmt::format("www.error={0} url={1}", request.error(), address.url));
    }
}

}  // namespace gorvex
