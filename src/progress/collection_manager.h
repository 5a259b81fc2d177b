// The player's album: which pictures are owned, which sets are open, the prize draw, and what the server still has to
// hear of. Sets and pictures stay where they are for the whole run, so pointers to them may be kept.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/net/bundle.h"
#include "progress/collection_xls.h"
#include "server/protocol_text.h"
#include "storage/binary_stream.h"
#include "storage/prefs_value.h"
#include "storage/singleton.h"

namespace gorvex {

class CollectionManager : public Singleton<CollectionManager> {
public:
    static constexpr int FULL_NUM = 9;
    // A normal set opens once the player lacks at most this many pictures of the sets before it.
    static constexpr int hasItemNumBuffer = 21;
    static constexpr char LABEL[] = "MxMfhrpwDMR2OJ3";

    // The first draws bring no duplicates; later ones only avoid the pictures that are full.
    enum class DaburiStep { First, WithOutFull };

    struct Item;

    struct ItemSet : CollectionXls::ItemSet {
        // Loads the atlas, and puts the downloaded sheet into it if that arrives.
        Routine LoadBundle();
        void UnloadBundle();

        bool ExistsHasItem() const { return GetHasItemNum() > 0; }
        int GetHasItemNum() const;
        bool ExistsNewItem() const;
        bool IsComplete() const;

        std::vector<Item*> items;
        bool hasData = false;  // open, and its bundle is on the device (on the first run: fetched when shown)
        bool isOpen = false;   // its bundle is wanted on the device
        BundlePtr bundle;
        AtlasPtr atlas;
        TexturePtr shippedSheet;  // the atlas's own texture, which UnloadBundle puts back
    };

    struct Item : CollectionXls::Item {
        bool hasData() const { return itemSet->hasData; }
        bool isLimited() const { return itemSet->isLimited; }
        std::string GetSpName() const { return "item_" + std::string(id); }
        // Null while the set's bundle is not loaded.
        TexturePtr LoadNameTexture() const;

        ItemSet* itemSet = nullptr;
        int num = 0;
        bool isNew = false;       // not yet looked at
        bool hasChanged = false;  // the server does not know its count
    };

    // The counts that a request carried.
    using SentCounts = std::vector<std::pair<Item*, int>>;

    static std::string GetItemSetId(std::string_view itemId) { return std::string(itemId.substr(0, itemId.find('_'))); }
    // Null when there is no such texture.
    static TexturePtr LoadArtistName(std::string_view nameId);

    // Null for an unknown id.
    Item* GetItem(std::string_view id);
    ItemSet* GetItemSet(std::string_view id);
    // The value of every copy owned, in yen.
    int64_t GetSoushisan() const;

    void UpdateHasData();
    // Opens the sets that are due. True, after saving, when there was one.
    bool UpdateIsOpen();
    void UnloadBundles();

    // Picks the prize without adding it.
    Item& GetItemLottery();

    // A prize, a gift of the server, and a restored count. The caller saves; an unknown id is passed over.
    void AddItem(std::string_view id);
    void AddItem(std::string_view id, int n);
    void SetItem(std::string_view id, int n);
    void Save() const;

    bool HasChangeData() const;
    SentCounts SetRequest(RequestLines& request);
    // After a good reply: a picture keeps its mark if its count has moved on. True when a mark changed.
    bool ClearHasChanged(const SentCounts& sent);
    bool ClearHasChanged() { return ClearHasChanged(ChangedCounts()); }

    std::vector<ItemSet> itemSetList;
    std::vector<Item> itemList;
    const PrefsValueInt daburiStepPrefs{"1ElW6R6RRvWqVfH4", static_cast<int>(DaburiStep::First)};

protected:
    void OnCreate() override;

private:
    bool TakeOverOldData();
    void Read(BinaryReader& reader);
    void Write(BinaryWriter& writer) const;
    SentCounts ChangedCounts();

    std::shared_ptr<const CollectionXls> table_;  // holds the texts that the sets and pictures show

    std::vector<ItemSet*> NormalSetsDue();
    std::vector<Item*> DrawCandidates();
    int DrawLimit();
};

}  // namespace gorvex
