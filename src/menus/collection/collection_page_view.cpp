/*
 * Binds each frame of a page to its item, shows it as won or still empty, opens the detail on a
 * tap and hands the atlas to the whole page.
 */
#include "menus/collection/collection_page_view.h"

#include "kit/utility.h"
#include "menus/collection/collection.h"

namespace gorvex {

void CollectionItemView::Wake() {
    item_ = CollectionManager::instance().GetItem(itemId);
    itemSp->SetSpriteName(item_->GetSpName());
    // Read only here, so a later change of num does not reach empty_.
    empty_ = item_->num == 0;
}

void CollectionItemView::Start() {
    if (empty_) {
        itemSp->SetActive(false);
        plate->color = gaku->color = colorEmpty;
        plateText->SetStyle(plateText->style().Colored(Color::Hex(0x8A7860)));
    }
    plateText->SetText(empty_ ? "？？？" : std::string(item_->title));
    UpdateNewText();
}

void CollectionItemView::OnTap() {
    if (!empty_) Utility::FindWithTag<Collection>()->OpenDetail(*this);
}

void CollectionPageView::Wake() {
    for (const auto& view : items) itemIds_.push_back(view->itemId);
}

void CollectionPageView::SetAtlas(const AtlasPtr& atlas) const {
    // LoadPage passes null before it unloads the bundles, so that the old frames let go of their
    // atlas.
    for (const auto& view : items) view->SetAtlas(atlas);
}

}  // namespace gorvex
