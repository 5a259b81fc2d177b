/*
 * Keeps the count and marks of each picture in memory, on top of the rows of a fixed table, and
 * carries them to the save and the server. OnCreate builds the lists, links pictures and sets by
 * pointer, and only then fills in saved values. Later changes of a count set hasChanged;
 * SetRequest sends the marked counts, and ClearHasChanged takes what was sent to drop the marks.
 */
#include "progress/collection_manager.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

#include "kit/global_data.h"
#include "progress/counts.h"
#include "server/bundle_manager.h"
#include "server/play_log_manager.h"
#include "storage/array_util.h"

namespace gorvex {
namespace {

template <class Row>
Row* FindById(std::vector<Row>& rows, std::string_view id) {
    const auto row = std::ranges::find(rows, id, &Row::id);
    return row == rows.end() ? nullptr : &*row;
}

// Marks the picture even when the new count equals the old one, and logs the resulting count, not
// the difference.
void ChangeCount(CollectionManager::Item& item, int num, std::string_view reason) {
    item.num = num;
    item.hasChanged = true;
    PlayLogManager::instance().Add(fmt::format("{},{},{}", reason, item.id, item.num));
}

}  // namespace

void CollectionManager::OnCreate() {
    table_ = CollectionXls::Load();
    itemSetList.reserve(table_->itemSetList.size());
    itemList.reserve(table_->itemList.size());
    for (const CollectionXls::ItemSet& row : table_->itemSetList) itemSetList.push_back({row});
    for (const CollectionXls::Item& row : table_->itemList) itemList.push_back({row});
    // Pointers into both lists are taken from here on, when the lists are complete. Adding an
    // element later could move the others and leave itemSet, items and any SentCounts dangling.
    ItemSet* set = nullptr;
    // The set's id is what stands before the first underscore: "12_3" belongs to "12". An id
    // without one is taken whole.
    for (Item& item : itemList) {
        // The table lists the pictures of a set together, so the last picture's set is tried first.
        const std::string_view setId = item.id.substr(0, item.id.find('_'));
        if (!set || set->id != setId) set = GetItemSet(setId);
        item.itemSet = set;
        if (!item.itemSet) throw std::runtime_error(fmt::format("the picture {} belongs to no set", item.id));
    }
    std::vector<size_t> counts(itemSetList.size());
    // The distance from the start of the list is the set's index, so the third set counts in
    // counts[2].
    for (const Item& item : itemList) ++counts[item.itemSet - itemSetList.data()];
    for (size_t i = 0; i < counts.size(); ++i) itemSetList[i].items.reserve(counts[i]);
    for (Item& item : itemList) item.itemSet->items.push_back(&item);

    if (!TakeOverOldData()) SaveManager::Load(LABEL, [this](BinaryReader& reader) { Read(reader); });
    UpdateHasData();
}

bool CollectionManager::TakeOverOldData() {
    GlobalData::GxCollection old;
    if (!old.LoadOldData()) return false;
    for (Item& item : itemList) {
        if (const int* num = old.nums.Find(item.id)) {
            item.num = *num;
            item.hasChanged = true;
        }
        item.isNew = std::ranges::count(old.newList, item.id) > 0;
    }
    // Saved before the old data is deleted, so that a stop between the two steps loses nothing:
    // the next start takes the old data over again.
    Save();
    old.DeleteOldData();
    return true;
}

CollectionManager::Item* CollectionManager::GetItem(std::string_view id) {
    return FindById(itemList, id);
}

CollectionManager::ItemSet* CollectionManager::GetItemSet(std::string_view id) {
    return FindById(itemSetList, id);
}

int64_t CollectionManager::GetSoushisan() const {
    int64_t total = 0;
    for (const Item& item : itemList) {
        // The count is widened before it is multiplied, and a sum too large for 64 bits stops at
        // the largest value instead of wrapping to a negative one.
        if (__builtin_add_overflow(total, int64_t{item.num} * item.price, &total)) {
            return std::numeric_limits<int64_t>::max();
        }
    }
    return total;
}

// Only the open sets are fetched at start-up, so only they may count as present. Otherwise the first run, on which
// every bundle counts as present, would show every set, and the next run only those that were downloaded.
void CollectionManager::UpdateHasData() {
    for (ItemSet& set : itemSetList) set.hasData = set.isOpen && BundleManager::instance().CheckHasData(set.id);
}

void CollectionManager::AddItem(std::string_view id) {
    Item* item = GetItem(id);
    if (!item) return;
    // Has to look at the count before ChangeCount raises it. The overload with a number leaves
    // isNew alone.
    if (item->num == 0) item->isNew = true;
    ChangeCount(*item, AddCounts(item->num, 1), "ADD_ITEM");
}

void CollectionManager::AddItem(std::string_view id, int n) {
    if (Item* item = GetItem(id)) ChangeCount(*item, AddCounts(item->num, n), fmt::format("ADD_ITEM_{0}", n));
}

void CollectionManager::SetItem(std::string_view id, int n) {
    if (Item* item = GetItem(id)) ChangeCount(*item, ClampCount(n), "SET_ITEM");
}

bool CollectionManager::HasChangeData() const {
    return std::ranges::any_of(itemList, &Item::hasChanged);
}

CollectionManager::SentCounts CollectionManager::ChangedCounts() {
    SentCounts counts;
    for (Item& item : itemList) {
        if (item.hasChanged) counts.emplace_back(&item, item.num);
    }
    return counts;
}

// Adds two lines, or none when nothing is marked: with counts 2 and 5 for a and b, "@COLLECTION,2"
// and "a:2,b:5,". The marks stay set, so a request that fails is made up again from them; the
// caller keeps the result for ClearHasChanged.
CollectionManager::SentCounts CollectionManager::SetRequest(RequestLines& request) {
    SentCounts counts = ChangedCounts();
    if (counts.empty()) return counts;
    std::string entries;
    for (const auto& [item, num] : counts) entries += fmt::format("{0}:{1},", item->id, num);
    request.push_back(fmt::format("@COLLECTION,{0}", counts.size()));
    request.push_back(std::move(entries));
    return counts;
}

bool CollectionManager::ClearHasChanged(const SentCounts& sent) {
    bool isAnyChanged = false;
    for (const auto& [item, num] : sent) {
        // If 3 was sent and the count is now 4, the mark stays for the next request; if it is
        // still 3, the mark goes and the result is true.
        const bool isStale = item->num != num;
        isAnyChanged |= std::exchange(item->hasChanged, isStale) != isStale;
    }
    return isAnyChanged;
}

void CollectionManager::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { Write(writer); }, "1");
}

// Read takes the fields back in this same order, pictures before sets, so the two must change
// together.
void CollectionManager::Write(BinaryWriter& writer) const {
    ArrayUtil::Write(writer, itemList, [](BinaryWriter& out, const Item& item) {
        out.Write(item.id);
        out.Write(item.num);
        out.Write(item.isNew);
        out.Write(item.hasChanged);
    });
    ArrayUtil::Write(writer, itemSetList, [](BinaryWriter& out, const ItemSet& set) {
        out.Write(set.id);
        out.Write(set.isOpen);
    });
}

void CollectionManager::Read(BinaryReader& reader) {
    // A save lists every picture, so each is looked up rather than searched for among all of them.
    std::unordered_map<std::string_view, Item*> byId;
    for (Item& item : itemList) byId.emplace(item.id, &item);
    Item droppedItem;
    for (size_t left = reader.ReadCount(); left > 0; --left) {
        const auto found = byId.find(reader.ReadString());
        Item* known = found == byId.end() ? nullptr : found->second;
        // A picture that the table no longer has is read into droppedItem, because its fields must
        // be consumed to reach the next entry. One that the save lacks keeps its defaults.
        Item& item = known ? *known : droppedItem;
        item.num = reader.ReadInt32();
        item.isNew = reader.ReadBoolean();
        item.hasChanged = reader.ReadBoolean();
    }
    for (size_t left = reader.ReadCount(); left > 0; --left) {
        ItemSet* set = GetItemSet(reader.ReadString());
        // Read even for an unknown set, for the same reason.
        const bool isOpen = reader.ReadBoolean();
        if (set) set->isOpen = isOpen;
    }
}

}  // namespace gorvex
