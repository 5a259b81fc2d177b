#include "menus/collection/collection_slider.h"

#include <cmath>

#include "kit/utility.h"
#include "menus/collection/collection.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

// The lamps grow with the room that each has.
constexpr float tightestPitch = 11;
constexpr float largestLampScale = 1.6f;
constexpr float sameValue = 1e-6f;
// More lamps than this would be too close to tell apart: only those around the current page are shown.
constexpr int lampsShown = 9;

}  // namespace

void CollectionSlider::Wake() {
    ctl_ = Utility::FindWithTag<Collection>();
}

void CollectionSlider::Init() {
    itemNum_ = static_cast<int>(ctl_->itemSetList().size());
    posMax_ = itemNum_ - 1;
    slider->SetBarSize(1.f / static_cast<float>(itemNum_));
    slider->onRelease.Add(*ctl_, [this] { ctl_->OnSliderRelease(); });
    const char* kind = ctl_->isLimited() ? "special" : "normal";
    lampNameNormal_ = fmt::format("co_lamp_a_{0}", kind);
    lampNameNewItem_ = fmt::format("co_lamp_b_{0}", kind);
    CreateLamps();
}

void CollectionSlider::CreateLamps() {
    lamps_ = {lampOrg};
    while (std::ssize(lamps_) < itemNum_) {
        lamps_.push_back(
            ui::Sprite(lampsRoot, {.name = "Lamp", .atlas = lampOrg->atlas()->name(), .sprite = lampNameNormal_}));
    }
    const float pitch = newAreaWidth / static_cast<float>(std::min(itemNum_, lampsShown));
    for (const auto& lamp : lamps_) lamp->node().SetLocalScale(std::min(pitch / tightestPitch, largestLampScale));
    // The bar runs from the first lamp to the last, so that a finger held on a lamp stands on its page.
    const float middle = lampsRoot->localPosition().x;
    const float reach = (newAreaWidth - pitch) / 2;
    slider->lane = Slider::Lane{middle - reach, middle + reach};
    PlaceLamps(0);
}

int CollectionSlider::FirstLampShown(int page, int pages, int shown) {
    if (pages <= shown) return 0;
    // The current page's lamp stands where the bar stands, so that the lamp under the finger is the page shown.
    return page - static_cast<int>(std::lrint(static_cast<float>(page * (shown - 1)) / static_cast<float>(pages - 1)));
}

// The lamps from the first shown one on are spread evenly over the width, centred; the others are hidden.
void CollectionSlider::PlaceLamps(int page) {
    const int shown = std::min(itemNum_, lampsShown);
    const int first = FirstLampShown(page, itemNum_, shown);
    const float pitch = newAreaWidth / static_cast<float>(shown);
    for (int i = 0; i < std::ssize(lamps_); ++i) {
        Node& lamp = lamps_[i]->node();
        lamp.SetActive(i >= first && i < first + shown);
        lamp.SetLocalPosition(Vec2{(pitch - newAreaWidth) / 2 + static_cast<float>(i - first) * pitch, 0});
    }
}

void CollectionSlider::ShowPageNumber(int page) {
    if (pageLabel && itemNum_ > 0) pageLabel->SetText(fmt::format("{} / {}", page + 1, itemNum_));
}

int CollectionSlider::position() const {
    return static_cast<int>(std::lrint(std::clamp(slider->value(), 0.f, 1.f) * static_cast<float>(posMax_)));
}

float CollectionSlider::ValueOf(int page) const {
    if (page == 0) return 0;
    return posMax_ <= 0 ? 1 : static_cast<float>(page) / static_cast<float>(posMax_);
}

void CollectionSlider::SetPosition(int page) {
    slider->SetValue(ValueOf(page));
    SetLamp(page);
}

void CollectionSlider::AnimeSlider(int page, float duration) {
    if (lamps_.empty() || posMax_ <= 0 || std::abs(slider->value() - ValueOf(page)) < sameValue) return;
    MyTween::Add(slider, duration).Tween(std::make_shared<TweenInfoSlider>(*slider, ValueOf(page)));
}

void CollectionSlider::SetLamp(int page) {
    PlaceLamps(page);
    ShowPageNumber(page);
    for (int i = 0; i < std::ssize(lamps_); ++i) {
        const std::string& name = ctl_->itemSetList()[i]->ExistsNewItem() ? lampNameNewItem_ : lampNameNormal_;
        lamps_[i]->SetSpriteName(i == page ? lampNameCurrent : name);
        lamps_[i]->depth = i == page ? 1 : 0;
    }
}

}  // namespace gorvex
