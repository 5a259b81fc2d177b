/*
 * Unfolds and folds a row's list of choices. Open stores the handler and starts a routine that
 * grows the upper frame and then slides the items out. OnButton hands the clicked item's value to
 * that handler and closes, while Close on its own drops the handler uncalled. The animating_ flag
 * covers both routines, and items take clicks only while the list stands fully open.
 */
#include "options/rows/rule_field_dropdown.h"

#include <algorithm>

#include "platform/ui/controls.h"

namespace gorvex {
namespace {

constexpr float frameTime = 0.1f;
constexpr float cursorTime = 0.1f;
constexpr float slideTime = 0.3f;
constexpr float slideDelay = 0.05f;
constexpr float foldWait = 0.25f;
constexpr float foldedScale = 0.5f;
constexpr Vec3 origin{0, 0, 0};

}  // namespace

void RuleFieldDropdownItem::SetCollision(bool enabled) {
    node().collider()->SetEnabled(enabled);
}

MyTween& RuleFieldDropdownItem::TweenOpen() {
    SetActive(true);
    // Unfolding starts at the grid's origin and ends at the place recorded in Wake. Closing leaves
    // the item at the origin, so its open place can't be read from the node later.
    node().SetLocalPosition(origin);
    return MyTween::Add(this, slideTime).Move(posOpen_, MyTween::EaseExpoOut);
}

MyTween& RuleFieldDropdownItem::TweenClose() {
    MyTween& tween = MyTween::Add(this, slideTime).Move(origin, MyTween::EaseExpoIn);
    tween.OnFinish.Add(*this, [this] { SetActive(false); });
    return tween;
}

Ref<Sprite> RuleFieldDropdownItem::titleSprite() const {
    return node().Find("Text")->Get<Sprite>();
}

void RuleFieldDropdown::Wake() {
    SetCollision(false);
    frameUpper_ = node().Find("FrameUpper");
    frameUnder_ = node().Find("FrameUnder");
    cursor_ = node().Find("Cursor");
    // The button's widgets and their original depths are kept in parallel, index by index, so that
    // SetButtonDepth can raise them and later restore them exactly.
    widgets_ = node().Find("../ButtonOpen")->GetAllInChildren<Widget>();
    for (const Ref<Widget>& widget : widgets_) depths_.push_back(widget->depth);
}

void RuleFieldDropdown::Start() {
    for (const auto& item : items()) item->onClick.Add(*this, [this](int param) { OnButton(param); });
}

void RuleFieldDropdown::Open(int currentParam, ResultHandler onResult) {
    if (animating_) return;
    onResult_ = std::move(onResult);
    SetActive(true);
    MoveCursor(currentParam);
    // The lower frame's rectangle is measured here, before AnimateOpen hides that frame.
    if (const auto list = node().GetInParents<ScrollView>()) list->Reveal(frameUnder_->widget()->worldRect());
    StartRoutine(AnimateOpen());
}

void RuleFieldDropdown::Close() {
    if (animating_ || !isOpen()) return;
    onResult_ = nullptr;
    SetCollision(false);
    StartRoutine(AnimateClose());
}

Ref<Sprite> RuleFieldDropdown::GetTitleSprite(int param) {
    const auto item = ItemOf(param);
    return item ? item->titleSprite() : nullptr;
}

void RuleFieldDropdown::OnButton(int param) {
    MoveCursor(param);
    // The handler is taken out before the call, so it can't run twice for one opening.
    if (const ResultHandler onResult = std::exchange(onResult_, nullptr)) onResult(param);
    Close();
}

const std::vector<Ref<RuleFieldDropdownItem>>& RuleFieldDropdown::items() {
    // Filled on first use, so GetTitleSprite doesn't depend on Wake having run.
    if (items_.empty()) items_ = node().Find("Grid")->GetAllInChildren<RuleFieldDropdownItem>();
    return items_;
}

Ref<RuleFieldDropdownItem> RuleFieldDropdown::ItemOf(int param) {
    const auto found = std::ranges::find(items(), param, [](const auto& item) { return item->param; });
    return found == items_.end() ? nullptr : *found;
}

void RuleFieldDropdown::SetCollision(bool enabled) {
    for (const auto& item : items()) item->SetCollision(enabled);
}

void RuleFieldDropdown::MoveCursor(int param) {
    const auto item = ItemOf(param);
    // A value without an item hides the cursor instead of leaving it on an old choice.
    cursor_->SetActive(static_cast<bool>(item));
    if (!item) return;
    cursor_->SetParent(item->node());
    MyTween::Add(cursor_, cursorTime).Move(origin, MyTween::EaseExpoOut);
}

void RuleFieldDropdown::SetButtonDepth(int base) {
    for (size_t index = 0; index < widgets_.size(); ++index) widgets_[index]->depth = base + depths_[index];
}

Routine RuleFieldDropdown::AnimateOpen() {
    animating_ = true;
    SetButtonDepth(frameUpper_->widget()->depth + node().widget()->depth);
    frameUnder_->SetActive(false);
    for (const auto& item : items()) item->SetActive(false);
    frameUpper_->SetLocalScale(foldedScale);
    MyTween::Add(frameUpper_, frameTime).Scale(1, MyTween::EaseExpoOut);
    co_await Seconds(slideDelay);

    frameUnder_->SetActive(true);
    Ref<MyTween> last;
    // All items slide for the same 0.3 seconds, so waiting for the last one is enough.
    for (const auto& item : items()) last = item->TweenOpen();
    if (last) co_await last->Finished();
    SetCollision(true);
    animating_ = false;
}

Routine RuleFieldDropdown::AnimateClose() {
    animating_ = true;
    Ref<MyTween> last;
    for (const auto& item : items()) last = item->TweenClose();
    co_await Seconds(foldWait);
    if (last) co_await last->Finished();

    frameUnder_->SetActive(false);
    co_await MyTween::Add(frameUpper_, frameTime).Scale(foldedScale, MyTween::EaseExpoIn).Finished();
    // A base of 0 gives back the recorded depths.
    SetButtonDepth(0);
    animating_ = false;
    SetActive(false);
}

}  // namespace gorvex
