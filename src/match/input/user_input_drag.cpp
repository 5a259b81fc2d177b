/*
 * Carries the focused cards along with the finger in a row, and tells the callback on release
 * whether they were lifted far enough to count as dropped. StartDrag must come first, as moves and
 * releases do nothing without cards.
 */
#include "match/input/user_input_drag.h"

#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr int liftedDepth = 100;
constexpr float trailTime = 0.4f;

}  // namespace

void UserInputDrag::StartDrag(const CardInputs& cards, std::function<void(bool)> onFinish) {
    SetEnabled(true);
    cardDrags_ = cards;
    std::erase_if(cardDrags_, [](const auto& card) { return !card->isFocus(); });
    // Adding the same amount to each card keeps their order among themselves.
    for (const auto& card : cardDrags_) card->sprite().SetDepth(card->sprite().depth() + liftedDepth);
    onFinish_ = std::move(onFinish);
}

void UserInputDrag::Clear() {
    SetEnabled(false);
    cardDrags_.clear();
    onFinish_ = nullptr;
}

void UserInputDrag::_OnFingerMove(const FingerEvent& e) {
    if (cardDrags_.empty()) return;
    // The first card's parent gives the coordinates for all, so the cards must share it.
    const Vec2 finger = cardDrags_.front()->node().parent()->ToLocal({World::current().ScreenToWorld(e.position), 0});
    // Centres the row on the finger: three cards begin one pitch to its left.
    Vec2 place = finger + Vec2{-cardPitchX * static_cast<float>(cardDrags_.size() - 1) / 2, cardOffsetY};
    for (const auto& card : cardDrags_) {
        card->sprite().Move(place, trailTime);
        place.x += cardPitchX;
    }
}

void UserInputDrag::_OnFingerUp(const FingerEvent& /*e*/) {
    SetEnabled(false);
    if (cardDrags_.empty()) return;
    // The middle card's actual place decides, and it may still trail behind the finger.
    if (onFinish_) onFinish_(cardDrags_[cardDrags_.size() / 2]->node().localPosition().y > dropThreshold);
    Clear();
}

}  // namespace gorvex
