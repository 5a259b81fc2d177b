/*
 * Loads picture bundles by name and shares one running load among those who ask for the same
 * bundle. Load puts the callback on that name's list in bundlesOnLoad_; the first requester runs
 * Fetch, and RunningLoad passes the result to the whole list and removes the name at the end.
 * LoadAtlas builds on Load and swaps a shipped atlas's texture for the downloaded one.
 */
#include "server/bundle_manager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/graphics/resources.h"
#include "platform/net/bundle_cache.h"
#include "platform/net/bundle_request.h"
#include "server/url_definition.h"

namespace gorvex {

// A name's stay in bundlesOnLoad_. It also ends when the loading routine is stopped, so the name can be loaded again.
class BundleManager::RunningLoad {
public:
    RunningLoad(BundleManager& manager, std::string name) : loads_(manager.bundlesOnLoad_), name_(std::move(name)) {}
    ~RunningLoad() { loads_.erase(name_); }
    RunningLoad(const RunningLoad&) = delete;
    RunningLoad& operator=(const RunningLoad&) = delete;

    void Deliver(const BundlePtr& bundle) const {
        // A callback may ask for the same bundle again, which adds to the list.
        std::vector<OnLoad>& waiting = loads_.at(name_);
        // The exchange empties the list before the callbacks run, so one that adds to it does not
        // disturb the vector being walked. The next pass serves the added callback.
        while (!waiting.empty()) {
            for (const OnLoad& onLoad : std::exchange(waiting, {})) onLoad(bundle);
        }
    }

private:
    std::map<std::string, std::vector<OnLoad>>& loads_;
    std::string name_;
};

BundleManager::Address BundleManager::GetUrl(std::string_view bundleName) {
    const Row* row = FindRow(bundleName);
    if (!row) throw std::out_of_range(fmt::format("unknown bundle {}", bundleName));
    return {.url = fmt::format("{}{}_android.zip?ver={}", URLDefinition::ASSET_BUNDLE(), row->name, row->version),
            .version = row->version};
}

bool BundleManager::CheckHasData(std::string_view key) const {
    if (!FindRow(key) || firstBoot.value()) return true;
    const Address address = GetUrl(key);
    return BundleCache::IsVersionCached(address.url, address.version);
}

Routine BundleManager::Fetch(std::string name, OnLoad onLoad, OnLoad prepare) {
    const Address address = GetUrl(name);
    BundleRequest request(address.url, address.version, TIME_OUT);
    while (!request.isDone()) co_await NextFrame();
    if (request.hasError()) Log::Debug(fmt::format("bundle {}: {}", name, request.error()));
    // Comes before Preload, which makes the bundle ready to be drawn; a density set afterwards, as
    // LoadAtlas does here, would be too late.
    if (prepare && request.bundle()) prepare(request.bundle());
    co_await Bundle::Preload(request.bundle());
    onLoad(request.bundle());
}

Routine BundleManager::Load(std::string name, OnLoad onLoad, OnLoad prepare) {
    if (!FindRow(name)) co_return;
    // Asked before the next line, whose operator[] creates the entry that IsOnLoad looks for.
    const bool isRunning = IsOnLoad(name);
    bundlesOnLoad_[name].push_back(std::move(onLoad));
    // The callback stays in the list for the running load. The prepare passed by this requester is
    // not used, only that of the first.
    if (isRunning) co_return;

    const RunningLoad load(*this, name);
    co_await Fetch(name, [&load](const BundlePtr& bundle) { load.Deliver(bundle); }, std::move(prepare));
}

Routine BundleManager::LoadAtlas(std::string pathDir, std::string atlasName,
                                 std::function<void(const AtlasPtr&)> onLoad) {
    const AtlasPtr atlas = Resources::LoadAtlas(fmt::format("{0}/{1}", pathDir, atlasName));
    // The picture of the bundle is drawn as the shipped one, so it takes its density before it is decoded.
    const TexturePtr shipped = atlas->texture;
    // The table spells its names in lower case, while the asset inside the bundle is asked for
    // with atlasName as given.
    co_await Load(
        Text::ToLower(atlasName),
        [=](const BundlePtr& bundle) {
            // Without a bundle or asset the shipped texture stays, and the caller gets the atlas
            // all the same.
            if (TexturePtr texture = bundle ? bundle->LoadAsset(atlasName) : nullptr)
                atlas->texture = std::move(texture);
            onLoad(atlas);
        },
        [=](const BundlePtr& bundle) {
            if (const TexturePtr texture = bundle->LoadAsset(atlasName)) texture->DrawnAs(*shipped);
        });
}

}  // namespace gorvex
