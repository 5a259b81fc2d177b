// One set on the wall: a frame for each of its pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "progress/collection_manager.h"

namespace gorvex {

class CollectionItemView : public Component {
public:
    static constexpr Color colorEmpty = Color::Grey(0.2f);

    void OnTap();
    void UpdateNewText() const { newText->SetActive(!empty_ && item_->isNew); }
    void SetVisibleItem(bool visible) const { itemRoot->SetActive(visible); }
    void SetAtlas(AtlasPtr atlas) const { itemSp->SetAtlas(std::move(atlas)); }

    CollectionManager::Item& item() const { return *item_; }
    bool empty() const { return empty_; }

    std::string itemId;
    Ref<Node> itemRoot;
    Ref<Sprite> itemSp;
    Ref<Node> newText;
    Ref<Sprite> plate;
    Ref<Label> plateText;
    Ref<Sprite> gaku;

private:
    void Wake() override;
    void Start() override;

    CollectionManager::Item* item_ = nullptr;
    bool empty_ = true;
};

class CollectionPageView : public Component {
public:
    // The page of a set, laid out from its rows of the table.
    static Layout Template(const CollectionManager::ItemSet& itemSet);

    void SetAtlas(const AtlasPtr& atlas) const;
    const std::vector<std::string>& itemIds() const { return itemIds_; }

    std::string itemSetId;
    std::vector<Ref<CollectionItemView>> items;

private:
    void Wake() override;

    std::vector<std::string> itemIds_;
};

}  // namespace gorvex
