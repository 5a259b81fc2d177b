/*
 * Shows one picture large and runs its opening, closing, commentary, zoom and swipes as routines
 * that span many frames. Each request raises its flag, or lowers isOpen_, before its first wait,
 * so isIdle() turns further requests away meanwhile. The shown picture changes in SetItem, which
 * takes the atlas from the picture's set, so a change of page loads first and sets the picture
 * afterwards. The Collection supplies the neighbours, and its page and slider are moved along.
 */
#include "menus/collection/collection_detail_view.h"

#include "kit/dialogs/dialog_common.h"
#include "kit/sound_manager.h"
#include "kit/utility.h"

namespace gorvex {
namespace {

constexpr char gesturesText[] =
    "【名画コレクション】\r\n\r\n絵画をタップすると拡大します。\r\n\r\n左右にスワイプすると\r\n"
    "絵画を切り替えることができます。\r\n\r\n解説ボタンをタップすると\r\n絵画の解説が表示されます。";
constexpr float growTime = 0.8f;
constexpr float panelDelay = 0.5f;
constexpr float kaisetuMoveTime = 0.5f;

}  // namespace

void CollectionDetailView::Wake() {
    itemInfo_ = Get<CollectionDetailItemInfo>();
    swipeMove->onMove = [this](int v) { OnSwipeMove(v); };
}

void CollectionDetailView::SetItem(CollectionManager::Item& item) {
    item_ = &item;
    itemView->SetItemSprite(item.itemSet->atlas, item.GetSpName());
    itemInfo_->SetItem(item, false);
    // Cleared only after itemInfo_ has read it, so the NEW mark still shows this once. The save is
    // skipped when the flag was not set.
    if (std::exchange(item.isNew, false)) CollectionManager::instance().Save();
}

void CollectionDetailView::SetOpen(bool isOpen) {
    isOpen_ = isOpen;
    swipeMove->SetEnabled(isOpen);
    fillCollider->SetActive(!isOpen);
}

void CollectionDetailView::SetMove(bool isMove) {
    isMove_ = isMove;
    swipeMove->SetEnabled(!isMove);
    fillCollider->SetActive(isMove);
}

// A picture that is being dragged or is springing back goes to its place first.
void CollectionDetailView::StopSwipe() const {
    swipeMove->ResetPos(false);
    swipeMove->Stop();
}

void CollectionDetailView::Open(CollectionItemView& frame) {
    SetActive(true);
    SetItem(frame.item());
    nowLoading->SetActive(false);
    StartRoutine(GrowFrom(frame.gaku));
}

Routine CollectionDetailView::GrowFrom(Ref<Widget> frame) {
    SetOpen(false);
    uiRoot->SetActive(false);
    StartRoutine(fade->FadeOut());
    itemView->itemRoot->SetActive(true);
    MyTween& growing = itemView->ZoomFrom(frame, growTime);
    co_await Seconds(panelDelay);
    uiRoot->SetActive(true);
    co_await growing.Finished();
    if (!dispTutorial_.value()) {
        co_await DialogCommon::_Create(gesturesText);
        dispTutorial_.SetValue(true);
    }
    SetOpen(true);
}

void CollectionDetailView::OnClose() {
    if (isIdle()) StartRoutine(Close());
}

Routine CollectionDetailView::Close() {
    // Taken out before it is called, so it runs once for an opening, and called first, so the
    // picture is back on the wall before the fade uncovers it.
    if (onClose) std::exchange(onClose, {})();
    StopSwipe();
    SetOpen(false);
    itemView->item->SetAtlas(nullptr);
    uiRoot->SetActive(false);
    itemView->itemRoot->SetActive(false);
    co_await fade->FadeIn();
    SetActive(false);
}

void CollectionDetailView::OnKaisetu() {
    if (isIdle()) StartRoutine(ShowKaisetu());
}

Routine CollectionDetailView::ShowKaisetu() {
    isKaisetu_ = true;
    StopSwipe();
    uiRoot->SetActive(false);
    co_await itemView->ZoomTo(kaisetuView->gaku, kaisetuMoveTime).Finished();
    kaisetuView->Open(*item_);
    while (kaisetuView->isOpen()) co_await NextFrame();
    uiRoot->SetActive(true);
    co_await itemView->ZoomFrom(nullptr, kaisetuMoveTime).Finished();
    swipeMove->SetEnabled(true);
    isKaisetu_ = false;
}

void CollectionDetailView::OnTapItem() {
    // During the commentary the picture may be zoomed while it rests in the window, but not on its
    // way there or back.
    const bool isFlying = isKaisetu_ && !kaisetuView->isOpen();
    if (isOpen_ && !isZoomItem_ && !isFlying && !isMove_ && !swipeMove->moveable()) StartRoutine(ShowZoom());
}

Routine CollectionDetailView::ShowZoom() {
    isZoomItem_ = true;
    StopSwipe();
    zoomView->Open(itemView->item);
    while (zoomView->isOpen()) co_await NextFrame();
    // A zoom opened over the commentary leaves swiping off; ShowKaisetu turns it on again when the
    // picture is back.
    swipeMove->SetEnabled(!isKaisetu_);
    isZoomItem_ = false;
}

void CollectionDetailView::OnSwipeMove(int v) {
    if (isIdle()) {
        StartRoutine(ChangeItem(v));
    } else if (!isMove_) {
        // A drag that cannot be followed springs back. While isMove_ holds, a slide already moves
        // the same node and is left alone.
        swipeMove->ResetPos(true);
    }
}

Routine CollectionDetailView::ChangeItem(int v) {
    SetMove(true);
    SoundManager::PlaySe(seScroll);
    const auto collection = Utility::FindWithTag<Collection>();
    CollectionManager::Item* next = collection->GetItemNeighbor(item_, v > 0);
    CollectionManager::ItemSet* page = next ? nullptr : collection->GetItemSetNeighbor(item_->itemSet, v > 0);
    if (page) {
        co_await ChangePage(collection, page, v);
    } else {
        // Neither neighbour means that no other page has an owned picture, so the swipe goes round
        // this one: forward from the last owned picture to the first.
        SetItem(next ? *next : *collection->GetItemInCurrentPage(v > 0));
    }
    collection->UpdateItemView(item_);
    co_await Collection::MoveSub(swipeRoot, true, v).Finished();
    SetMove(false);
}

Routine CollectionDetailView::ChangePage(Ref<Collection> collection, CollectionManager::ItemSet* page, int v) {
    MyTween& leaving = Collection::MoveSub(swipeRoot, false, -v);
    nowLoading->SetActive(true);
    Collection::MoveSub(collection->pageRoot, false, -v);
    collection->SetSliderPosition(page);
    co_await leaving.Finished();
    // The sprite lets go of the old sheet once it is off the screen and before LoadPage, which
    // releases the old set.
    itemView->item->SetAtlas(nullptr);
    co_await collection->LoadPage(page);
    SetItem(*collection->GetItemInCurrentPage(v > 0));
    co_await NextFrame();
    nowLoading->SetActive(false);
    Collection::MoveSub(collection->pageRoot, true, v);
}

}  // namespace gorvex
