/*
 * Fills whichever labels, pictures and marks a layout has provided with the facts of one picture,
 * skipping fields that are missing.
 */
#include "menus/collection/collection_detail_item_info.h"

#include <fmt/format.h>

namespace gorvex {

void ShowLettering(Picture& picture, TexturePtr texture) {
    picture.texture = std::move(texture);
    picture.FitNaturalSize();
}

void CollectionDetailItemInfo::SetItem(const CollectionManager::Item& item, bool inGacha) const {
    // ShowLettering gets a copy, so this can still be tested afterwards: without a texture
    // plainName shows the title as text, and with one it is emptied.
    const TexturePtr title = item.LoadNameTexture();
    if (itemName) ShowLettering(*itemName, title);
    if (plainName) plainName->SetText(title ? "" : std::string(item.title));
    if (artistName) ShowLettering(*artistName, CollectionManager::LoadArtistName(item.artistName));
    if (createdDate) createdDate->SetText(fmt::format("S {0}", item.createdDate));
    if (kakutoku) kakutoku->SetText(std::to_string(item.num));
    if (kakaku) kakaku->SetNumber(item.price);
    if (newText) newText->SetActive(inGacha ? item.num == 1 : item.isNew);
    if (genteiText) genteiText->SetActive(item.isLimited());
}

}  // namespace gorvex
