// The prize draw.
#include <algorithm>

#include "platform/core/chance.h"
#include "progress/collection_manager.h"
#include "progress/limited_times.h"
#include "progress/lottery.h"

namespace gorvex {
namespace {

using Item = CollectionManager::Item;

constexpr int picturesBeforeDuplicates = 5;

template <class Test>
std::vector<Item*> ItemsWhere(std::vector<Item>& items, Test test) {
    std::vector<Item*> chosen;
    for (Item& item : items) {
        if (test(item)) chosen.push_back(&item);
    }
    return chosen;
}

}  // namespace

// Each call uses up one step of the Lottery cycle, because DrawCandidates pops it. An empty pool
// ends in an exception from at().
Item& CollectionManager::GetItemLottery() {
    const std::vector<Item*> candidates = DrawCandidates();
    const int limit = DrawLimit();
    std::vector<Item*> wanted = candidates;
    std::erase_if(wanted, [limit](const Item* item) { return item->num >= limit; });

    // When each candidate has reached the limit, the full list comes back, so the draw still
    // yields a duplicate.
    const std::vector<Item*>& pool = wanted.empty() ? candidates : wanted;
    return *pool.at(Chance::Range(0, static_cast<int>(pool.size())));
}

std::vector<Item*> CollectionManager::DrawCandidates() {
    // Only the first open limited set in list order takes part, even if several windows overlap.
    const auto limited =
        std::ranges::find_if(itemSetList, [](const ItemSet& set) { return LimitedTimes::instance().CheckOpen(set); });
    std::vector<Item*> limitedItems = limited == itemSetList.end() ? std::vector<Item*>() : limited->items;
    // Pop stands first on purpose: it advances and saves the cycle even when no limited set is
    // open. Behind the emptiness test it would stand still meanwhile.
    if (Lottery::instance().Pop() && !limitedItems.empty()) return limitedItems;

    auto candidates = ItemsWhere(itemList, [](const Item& item) { return item.hasData() && !item.isLimited(); });
    // With no normal set on the device a first place still earns its prize, from the next best source.
    if (candidates.empty()) candidates = limitedItems;
    if (candidates.empty()) {
        candidates = ItemsWhere(itemList, [](const Item& item) { return item.itemSet->isOpen && !item.isLimited(); });
    }
    // The last resort takes normal pictures from sets that are not open as well.
    if (candidates.empty()) candidates = ItemsWhere(itemList, [](const Item& item) { return !item.isLimited(); });
    return candidates;
}

// Only pictures with fewer copies than this are drawn, while there are any.
int CollectionManager::DrawLimit() {
    if (daburiStepPrefs.value() != static_cast<int>(DaburiStep::First)) return FULL_NUM;
    if (std::ranges::count_if(itemList, [](const Item& item) { return item.num > 0; }) < picturesBeforeDuplicates)
        return 1;
    // The step is stored, so the limit of 1 does not return through this function. With 4
    // different pictures owned the limit is 1; with 5 the step moves on and FULL_NUM applies.
    daburiStepPrefs.SetValue(static_cast<int>(DaburiStep::WithOutFull));
    return FULL_NUM;
}

}  // namespace gorvex
