/*
 * Runs the collection screen from entry to the opening of a picture. Wake fixes the mode for the
 * life of the scene; Enter then lists that mode's pages, loads the first one to show and puts up
 * any introduction before it lets input through. Changing the mode stores it and loads the scene
 * again instead of rebuilding the lists. The neighbour searches tell the detail view which owned
 * picture or page comes next.
 */
#include "menus/collection/collection.h"

#include <fmt/format.h>

#include "kit/dialogs/dialog_common.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "menus/collection/collection_detail_view.h"
#include "platform/core/device.h"
#include "platform/graphics/resources.h"
#include "progress/limited_times.h"

namespace gorvex {
namespace {

constexpr char firstVisitText[] =
    "【名画コレクション】\r\n\r\nこの画面では、今までに獲得した\r\n絵画を鑑賞することができます。\r\n\r\n"
    "絵画をタップすると\r\n絵画の詳しい情報が表示されます。\r\n\r\n"
    "左右にスワイプすると\r\nページを切り替えることができます。";
constexpr char fullPictureText[] =
    "【１種類の絵画を９枚獲得しました】\r\n\r\n絵画が集めやすくなるように\r\n９枚以上獲得した絵画は\n"
    "以降のガチャで抽選されません。\r\n（詳細はヘルプをご確認ください。）\r\n\r\n目指せコレクションコンプリート！";

PerRun<Collection::Mode> chosenMode;

}  // namespace

Collection::Mode Collection::mode() {
    return *chosenMode;
}

void Collection::ChangeMode(Mode mode) {
    *chosenMode = mode;
    TransitionScene::LoadLevel("Collection", false);
}

void Collection::Wake() {
    cm_ = &CollectionManager::instance();
    swipeMove->onMove = [this](int v) { OnSwipeMove(v); };
    isLimited_ = mode() == Mode::Limited;
}

Routine Collection::Enter() {
    SoundManager::PlayBGM(bgmCollection);
    ListPages();
    ShowMode();
    EnableSwipe(false);
    fillCollider->SetActive(false);
    nowLoading->SetActive(true);
    ShowTotals();

    const bool hasPages = !itemSetList_.empty();
    if (hasPages) {
        slider->Init();
        ItemSet* start = StartPage();
        SetSliderPosition(start);
        co_await LoadPage(start);
        // The slider may have been pulled during a slow load, when nothing followed it.
        SetSliderPosition(start);
    } else {
        moveUiRoot->SetActive(false);
    }
    nowLoading->SetActive(false);
    co_await ShowInfoDialog();
    EnableSwipe(hasPages);
    // Last of all: until this is set isIdle() is false, so Back, Change and taps on frames do
    // nothing during the load and the dialog.
    initialized_ = true;
}

// Appends to both lists, so it is to run once for a screen. Pictures are listed only when owned,
// sets even when nothing in them is.
void Collection::ListPages() {
    for (Item& item : cm_->itemList) {
        if (item.isLimited() == isLimited_ && item.num != 0 && item.hasData()) itemList_.push_back(&item);
    }
    for (ItemSet& set : cm_->itemSetList) {
        if (set.isLimited == isLimited_ && set.hasData) itemSetList_.push_back(&set);
    }
    std::ranges::stable_sort(itemSetList_, {}, &ItemSet::sortOrder);
}

void Collection::ShowMode() const {
    bg->texture = Resources::LoadTexture(isLimited_ ? bgTextureLimited : bgTextureNomal);
    title->SetSpriteName(isLimited_ ? "co_title_b" : "co_title_a");
    title->FitNaturalSize();
    buttonChangeText->SetSpriteName(isLimited_ ? "b_common_collection" : "b_special_collection");
    const auto isLimitedPage = [](const ItemSet& set) { return set.isLimited && set.hasData; };
    buttonChange->SetActive(isLimited_ || std::ranges::any_of(cm_->itemSetList, isLimitedPage));
}

// Counts kinds, not copies: with two sets of nine and five different pictures owned, one of them
// three times, it reads 5/18.
void Collection::ShowTotals() const {
    soushisan->SetNumber(cm_->GetSoushisan());
    size_t total = 0;
    for (const ItemSet* set : itemSetList_) total += set->items.size();
    prizeNum->SetText(fmt::format("{0}/{1}", itemList_.size(), total));
}

Collection::ItemSet* Collection::StartPage() const {
    // Only this mode's pages are searched, so an id left by the other mode finds nothing and the
    // choice falls through to the lines below. The final front() needs at least one page, which
    // Enter has checked.
    const auto last = std::ranges::find(itemSetList_, lastPageId_.value(), &ItemSet::id);
    if (last != itemSetList_.end()) return *last;
    for (ItemSet& set : cm_->itemSetList) {
        if (isLimited_ && LimitedTimes::instance().CheckOpen(set)) return &set;
    }
    return itemSetList_.front();
}

Routine Collection::ShowInfoDialog() {
    const auto isFull = [](const Item& item) { return item.num >= CollectionManager::FULL_NUM; };
    if (!dispInfo1st_.value()) {
        co_await DialogCommon::_Create(firstVisitText);
        dispInfo1st_.SetValue(true);
    } else if (!dispInfoFull_.value() && std::ranges::any_of(cm_->itemList, isFull)) {
        co_await DialogCommon::_Create(fullPictureText);
        dispInfoFull_.SetValue(true);
    }
}

void Collection::OnButtonBack() {
    if (isIdle()) TransitionScene::LoadLevel("Title", false);
}

void Collection::OnButtonChange() {
    if (isIdle()) ChangeMode(isLimited_ ? Mode::Normal : Mode::Limited);
}

void Collection::OpenDetail(CollectionItemView& frame) {
    if (!isIdle() || swipeMove->moveable()) return;
    detailView->onClose = [this] {
        UpdateItemView(nullptr);
        EnableSwipe(true);
        isOpenDetail_ = false;
    };
    // A page that is still springing back must not stay askew behind the view.
    swipeMove->ResetPos(false);
    // Runs before Open clears the picture's isNew, so the page's NEW mark catches up at the next
    // call, at the latest when the view closes.
    UpdateItemView(&frame.item());
    detailView->Open(frame);
    EnableSwipe(false);
    isOpenDetail_ = true;
}

void Collection::UpdateItemView(const Item* item) const {
    for (const auto& view : pageCurrent_->items) {
        view->UpdateNewText();
        view->SetVisibleItem(&view->item() != item);
    }
}

Collection::Item* Collection::GetItemNeighbor(const Item* item, bool next) const {
    const std::vector<std::string>& ids = pageCurrent_->itemIds();
    const int step = next ? 1 : -1;
    // The index is signed, so stepping back from 0 gives -1 and ends the loop. With only the first
    // and fourth of four pictures owned, next goes from 0 past 1 and 2 to 3; from 3 it reaches 4
    // and the result is null.
    for (auto i = std::ranges::find(ids, item->id) - ids.begin() + step; i >= 0 && i < std::ssize(ids); i += step) {
        if (Item* neighbour = cm_->GetItem(ids[i]); neighbour->num > 0) return neighbour;
    }
    return nullptr;
}

Collection::ItemSet* Collection::GetItemSetNeighbor(const ItemSet* itemSet, bool next) const {
    // Adding pageCount() keeps the sum positive when stepping back: with 5 pages, one step back
    // from page 0 is (5 - 1) % 5 = 4. The loop ends before a full round, so the set itself is not
    // offered as its own neighbour.
    const int start = IndexOf(itemSet) + pageCount();
    for (int steps = 1; steps < pageCount(); ++steps) {
        ItemSet* set = itemSetList_[(start + (next ? steps : -steps)) % pageCount()];
        if (set->ExistsHasItem()) return set;
    }
    return nullptr;
}

Collection::Item* Collection::GetItemInCurrentPage(bool top) const {
    Item* found = nullptr;
    for (const std::string& id : pageCurrent_->itemIds()) {
        Item* item = cm_->GetItem(id);
        // With top the first owned picture is kept; without it each later one replaces it, leaving
        // the last.
        if (item->num > 0 && !(top && found)) found = item;
    }
    return found;
}

}  // namespace gorvex
