// Loading a page, and the three ways of turning it: swipe, arrows and slider.
#include <fmt/format.h>

#include "kit/sound_manager.h"
#include "menus/collection/collection.h"
#include "menus/collection/collection_detail_item_info.h"
#include "platform/graphics/resources.h"
#include "platform/scene/world.h"
#include "progress/limited_times.h"

namespace gorvex {
namespace {

constexpr float slideTime = 0.5f;
constexpr float slideMargin = 320;

Wait SlideOf(const Ref<Node>& node) {
    return While([tween = node->Get<MyTween>()] { return tween && tween->enabled(); });
}

}  // namespace

MyTween& Collection::MoveSub(AnyNode go, bool moveIn, int dir) {
    const Vec3 from = go->localPosition();
    const float distance = World::current().screenSize().x + slideMargin;
    const Vec3 outside{distance * static_cast<float>(dir), from.y, from.z};
    if (moveIn) go->SetLocalPosition(outside);
    return MyTween::Move(go, moveIn ? Vec3{0, from.y, from.z} : outside, slideTime);
}

Routine Collection::LoadPage(ItemSet* itemSet) {
    itemSetCurrent_ = itemSet;
    ShowPageHeading(*itemSet);
    if (pageCurrent_) {
        pageCurrent_->SetAtlas(nullptr);
        pageCurrent_->node().Destroy();
        cm_->UnloadBundles();
        co_await NextFrame();
        Resources::ReleaseUnused();
    }
    Node& page = pageRoot->Instantiate(fmt::format("Page_{0}", itemSet->id), CollectionPageView::Template(*itemSet));
    pageCurrent_ = page.Get<CollectionPageView>();
    co_await itemSet->LoadBundle();
    pageCurrent_->SetAtlas(itemSet->atlas);
    if (!isLimited_) lastPageId_.SetValue(std::string(itemSet->id));
}

void Collection::ShowPageHeading(const ItemSet& itemSet) const {
    setTitle->SetText(std::string(itemSet.title));
    artistName->SetActive(true);
    ShowLettering(*artistName, CollectionManager::LoadArtistName(itemSet.artistNameId));
    complete->SetActive(itemSet.IsComplete());

    const LimitedTimes& limitedTimes = LimitedTimes::instance();
    const bool isOnOffer = isLimited_ && limitedTimes.CheckOpen(itemSet);
    timeLimit->SetActive(isOnOffer);
    if (isOnOffer) timeLimit->SetText(fmt::format("H\r\n{0}M", limitedTimes.times.at(itemSet.id).end.ToString("M/d")));
}

void Collection::SetSliderPosition(const ItemSet* itemSet) const {
    if (moveUiRoot->activeSelf()) slider->SetPosition(IndexOf(itemSet));
}

void Collection::OnSwipeMove(int v) {
    if (isIdle() && pageCount() > 0) StartRoutine(MovePage(v));
}

Routine Collection::MovePage(int v) {
    const int target = (IndexOf(itemSetCurrent_) + v + pageCount()) % pageCount();
    SetMove(true);
    SoundManager::PlaySe(seScroll);
    MoveSub(pageRoot, false, -v);
    co_await BringIn(target, -v);
    SetMove(false);
}

// Once the old page has left towards dir, loads the new one and slides it in from the other side.
Routine Collection::BringIn(int target, int dir) {
    nowLoading->SetActive(true);
    slider->AnimeSlider(target, slideTime);
    co_await SlideOf(pageRoot);
    co_await LoadPage(itemSetList_[target]);
    nowLoading->SetActive(false);
    slider->SetLamp(target);
    co_await MoveSub(pageRoot, true, -dir).Finished();
}

void Collection::OnSliderMove() {
    if (!isIdle()) return;
    const int current = IndexOf(itemSetCurrent_);
    if (slider->position() == current) return;
    isMoveSlider_ = true;
    EnableSwipe(false);
    SoundManager::PlaySe(seScroll);
    MoveSub(pageRoot, false, slider->position() > current ? -1 : 1);
}

void Collection::OnSliderRelease() {
    if (!initialized_ || isMove_ || isOpenDetail_) return;
    const int target = slider->position();
    fillCollider->SetActive(true);
    StartRoutine(target == IndexOf(itemSetCurrent_) ? CancelSlider() : MoveInBySlider(target));
}

Routine Collection::MoveInBySlider(int target) {
    co_await BringIn(target, target > IndexOf(itemSetCurrent_) ? -1 : 1);
    EndMoveSlider();
}

Routine Collection::CancelSlider() {
    MyTween::Move(pageRoot, {0, 0, 0}, slideTime);
    slider->AnimeSlider(IndexOf(itemSetCurrent_), slideTime);
    co_await SlideOf(pageRoot);
    EndMoveSlider();
}

void Collection::SetMove(bool isMove) {
    isMove_ = isMove;
    EnableSwipe(!isMove);
    fillCollider->SetActive(isMove);
}

void Collection::EndMoveSlider() {
    isMoveSlider_ = false;
    EnableSwipe(true);
    fillCollider->SetActive(false);
}

void Collection::EnableSwipe(bool enabled) const {
    // Stop also halts the spring, which would fight the slide.
    if (!enabled) swipeMove->Stop();
    swipeMove->SetEnabled(enabled);
}

int Collection::IndexOf(const ItemSet* itemSet) const {
    return static_cast<int>(std::ranges::find(itemSetList_, itemSet) - itemSetList_.begin());
}

}  // namespace gorvex
