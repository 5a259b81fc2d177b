// Loading a page, and the three ways of turning it: swipe, arrows and slider.
#include <utility>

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
    // The new frames take the old ones' place in the same frame, so the wall is never bare while the bar is dragged.
    const Ref<CollectionPageView> old = std::exchange(pageCurrent_, nullptr);
    if (old) {
        old->SetAtlas(nullptr);
        old->node().SetActive(false);
        old->node().Destroy();
    }
    Node& page = pageRoot->Instantiate(fmt::format("Page_{0}", itemSet->id), CollectionPageView::Template(*itemSet));
    pageCurrent_ = page.Get<CollectionPageView>();
    if (old) {
        cm_->UnloadBundles();
        co_await NextFrame();
        Resources::ReleaseUnused();
    }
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

// The page under the finger is shown while the bar is held: its heading and lamp at once, its frames as soon as the
// page before has finished loading, so that a fast drag loads only the pages where the finger rests.
void Collection::OnSliderMove() {
    if (!initialized_ || isMove_ || isOpenDetail_) return;
    const int target = slider->position();
    if (target == (isMoveSlider_ ? sliderTarget_ : IndexOf(itemSetCurrent_))) return;
    if (!isMoveSlider_) {
        isMoveSlider_ = true;
        EnableSwipe(false);
    }
    sliderTarget_ = target;
    SoundManager::PlaySe(seScroll);
    slider->SetLamp(target);
    ShowPageHeading(*itemSetList_[target]);
    if (!isFollowingSlider_) StartRoutine(FollowSlider());
}

Routine Collection::FollowSlider() {
    isFollowingSlider_ = true;
    nowLoading->SetActive(true);
    while (itemSetCurrent_ != itemSetList_[sliderTarget_]) co_await LoadPage(itemSetList_[sliderTarget_]);
    nowLoading->SetActive(false);
    isFollowingSlider_ = false;
}

void Collection::OnSliderRelease() {
    if (!initialized_ || isMove_ || isOpenDetail_) return;
    fillCollider->SetActive(true);
    StartRoutine(SettleSlider());
}

// The page is already the one under the finger; the bar comes to rest on it.
Routine Collection::SettleSlider() {
    co_await While([this] { return isFollowingSlider_; });
    MyTween::Move(pageRoot, {0, 0, 0}, slideTime);
    slider->AnimeSlider(IndexOf(itemSetCurrent_), slideTime);
    slider->SetLamp(IndexOf(itemSetCurrent_));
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
