// What is told about a picture. Every field may be missing.
#pragma once

#include "menus/collection/price.h"
#include "platform/ui/sprite.h"
#include "progress/collection_manager.h"

namespace gorvex {

// Shows a piece of lettering, or none, at its natural size.
void ShowLettering(Picture& picture, TexturePtr texture);

class CollectionDetailItemInfo : public Component {
public:
    // At the prize machine NEW marks the first copy; elsewhere, a picture that has not been looked at.
    void SetItem(const CollectionManager::Item& item, bool inGacha) const;

    Ref<Picture> itemName;
    Ref<Label> plainName;  // stands in for itemName while the set's bundle cannot be had
    Ref<Picture> artistName;
    Ref<Label> createdDate;
    Ref<Price> kakaku;
    Ref<Label> kakutoku;
    Ref<Node> newText;
    Ref<Node> genteiText;
};

}  // namespace gorvex
