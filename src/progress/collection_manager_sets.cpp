// A set's counts and pictures, and when it opens.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/graphics/resources.h"
#include "progress/collection_manager.h"
#include "progress/limited_times.h"
#include "server/bundle_manager.h"

namespace gorvex {
namespace {

std::string ResourceName(std::string_view name) {
    return "Collection/" + std::string(name);
}

}  // namespace

// Counts pictures, not copies: one held three times adds 1.
int CollectionManager::ItemSet::GetHasItemNum() const {
    return static_cast<int>(std::ranges::count_if(items, [](const Item* item) { return item->num > 0; }));
}

bool CollectionManager::ItemSet::ExistsNewItem() const {
    return std::ranges::any_of(items, &Item::isNew);
}

// A set without pictures counts as complete.
bool CollectionManager::ItemSet::IsComplete() const {
    return std::ranges::count(items, 0, &Item::num) == 0;
}

// May be run again: what is already loaded is kept, and a bundle that failed to arrive is fetched
// anew. The callback holds this, so the set must not move or die while the fetch runs.
Routine CollectionManager::ItemSet::LoadBundle() {
    if (!bundle) {
        co_await BundleManager::Fetch(std::string(id), [this](const BundlePtr& loaded) {
            if (loaded) bundle = loaded;
        });
    }
    if (!atlas) {
        atlas = Resources::LoadAtlas(ResourceName(id));
        // Remembered only when the atlas is loaded; on a later run atlas->texture may already be
        // the bundle's sheet, and UnloadBundle would then restore the wrong one.
        shippedSheet = atlas->texture;
    }
    if (TexturePtr sheet = bundle ? bundle->LoadAsset(id) : nullptr) atlas->texture = std::move(sheet);
}

void CollectionManager::ItemSet::UnloadBundle() {
    // The atlas gets its shipped sheet back before it is released, so other holders of it do not
    // keep the bundle's.
    if (atlas) atlas->texture = std::move(shippedSheet);
    atlas = nullptr;
    bundle = nullptr;
}

TexturePtr CollectionManager::Item::LoadNameTexture() const {
    return itemSet && itemSet->bundle ? itemSet->bundle->LoadAsset(itemName) : nullptr;
}

TexturePtr CollectionManager::LoadArtistName(std::string_view nameId) {
    try {
        return Resources::LoadTexture(ResourceName(nameId));
    } catch (const std::exception& error) {
        Log::Warning(error.what());
        return nullptr;
    }
}

void CollectionManager::UnloadBundles() {
    for (ItemSet& set : itemSetList) set.UnloadBundle();
}

bool CollectionManager::UpdateIsOpen() {
    std::vector<ItemSet*> due = NormalSetsDue();
    for (ItemSet& set : itemSetList) {
        if (set.isOpen) continue;
        // CheckOpen would also demand hasData, which is filled in below only once the set opens. A
        // set may land in due twice, which merely repeats the same assignments.
        if (set.ExistsHasItem() || LimitedTimes::instance().CheckOpenWithoutHasData(set)) due.push_back(&set);
    }
    if (due.empty()) return false;
    for (ItemSet* set : due) {
        set->isOpen = true;
        set->hasData = BundleManager::instance().CheckHasData(set->id);
    }
    Save();
    return true;
}

// Walks the normal sets in opening order and sums the pictures still lacking. If the first set is
// open with 8 of 10 owned, lacking is 2; with a buffer of 2 or more the next set is due.
std::vector<CollectionManager::ItemSet*> CollectionManager::NormalSetsDue() {
    std::vector<ItemSet*> normalSets;
    for (ItemSet& set : itemSetList) {
        if (!set.isLimited) normalSets.push_back(&set);
    }
    std::ranges::stable_sort(normalSets, {}, &ItemSet::openOrder);

    std::vector<ItemSet*> due;
    int lacking = 0;
    for (ItemSet* set : normalSets) {
        const int size = static_cast<int>(set->items.size());
        if (set->isOpen) {
            lacking += size - set->GetHasItemNum();
        } else if (lacking <= hasItemNumBuffer) {
            due.push_back(set);
            // A set that comes due counts as wholly lacking, which holds back those after it
            // unless the sum still fits the buffer.
            lacking += size;
        }
    }
    return due;
}

}  // namespace gorvex
