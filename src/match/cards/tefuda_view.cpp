/*
 * Keeps the cards of one hand in order and lays them out on an arc. Add and Remove change the list
 * first, then raise the events for each card and one onChange. ResetPosition does the layout: it
 * sorts unless shuffle is set, chooses one row or two, scales the view to fit, and sends each card
 * that is not yet in place to its spot.
 */
#include "match/cards/tefuda_view.h"

#include <cmath>

#include "kit/utility.h"

namespace gorvex {
namespace {

constexpr float layOutTime = 0.4f;

bool RestsAt(const CardSprite& card, Vec2 position, float angle) {
    constexpr float tolerance = 0.1f;
    const Vec2 way = position - Vec2(card.node().localPosition());
    // A moving card never counts as resting, even on the right spot, because its tween would carry
    // it away.
    return !card.isMoving() && std::hypot(way.x, way.y) < tolerance &&
           std::abs(angle - card.node().localAngles().z) < tolerance;
}

void Place(CardSprite& card, Vec2 position, float angle, bool skipAnime) {
    card.node().SetLocalScale(1);
    if (RestsAt(card, position, angle)) return;
    if (skipAnime) {
        card.node().SetLocalPosition(position);
        card.node().SetLocalAngle(angle);
    } else {
        card.MoveAndRoll(position, angle, layOutTime);
    }
}

}  // namespace

void TefudaView::Wake() {
    scaleDefult_ = node().localScale();
    // Screen width in the view's own units: 1280 wide with 100 spared at scale 2 gives 590.
    if (tefudaWidthMaxAuto) tefudaWidthMax = (World::current().viewSize().x - tefudaWidthMaxAutoSpace) / scaleDefult_.x;
}

CardSprites TefudaView::GetCards(CardSet cards) const {
    CardSprites found = cards_;
    std::erase_if(found, [cards](const auto& sprite) { return !cards.contains(sprite->card()); });
    return found;
}

void TefudaView::Add(const CardSprites& sps) {
    if (sps.empty()) return;
    for (const auto& sprite : sps) {
        if (std::ranges::find(cards_, sprite) == cards_.end()) cards_.push_back(sprite);
    }
    // Handlers run after the whole batch is in, so they see the complete hand.
    for (const auto& sprite : sps) onAdd(*sprite);
    onChange();
}

void TefudaView::Remove(const CardSprites& sps) {
    if (sps.empty()) return;
    for (const auto& sprite : sps) std::erase(cards_, sprite);
    for (const auto& sprite : sps) onRemove(*sprite);
    onChange();
}

CardSprites TefudaView::Remove(const GxMeld& meld) {
    CardSprites removed = GetCards(meld.cards);
    Remove(removed);
    ResetPosition();
    return removed;
}

CardSprites TefudaView::RemoveAll() {
    // A copy is needed, since Remove erases from cards_ while it walks its argument.
    CardSprites removed = cards_;
    Remove(removed);
    return removed;
}

void TefudaView::Sort() {
    std::ranges::sort(cards_, {}, [](const auto& sprite) { return sprite->card(); });
}

void TefudaView::Shuffle() {
    Utility::Shuffle(cards_);
}

// The width in the view's own units, which shrinks the view as far as the minimum pitch needs, and to largest at most.
float TefudaView::FitWidth(float gaps, float largest) {
    if (!tefudaWidthMaxAuto) return tefudaWidthMax;
    const float need = tefudaPitchMin * gaps;
    // With a width of 380 and a minimum pitch of 10, 50 gaps need 500, so the scale is 0.76 and
    // the returned width 500. A single card needs 0 and must not divide.
    const float scale = need > 0 ? std::min(largest, tefudaWidthMax / need) : largest;
    node().SetLocalScale(scaleDefult_ * scale);
    return tefudaWidthMax / scale;
}

size_t TefudaView::RowLength() const {
    const size_t count = cards_.size();
    if (rowPitch <= 0 || !tefudaWidthMaxAuto || count < 2) return count;
    const bool oneRowFits = tefudaPitchMin * static_cast<float>(count - 1) <= tefudaWidthMax;
    // An odd card goes to the first row: 13 cards make rows of 7 and 6.
    return oneRowFits ? count : (count + 1) / 2;
}

void TefudaView::ResetPosition(bool skipAnime, std::span<const Vec2> offsets) {
    if (cards_.empty()) return;
    if (!shuffle) Sort();

    const size_t rowLength = RowLength();
    const bool twoRows = rowLength < cards_.size();
    const float width = FitWidth(static_cast<float>(rowLength - 1), twoRows ? rowScale : 1);
    for (size_t first = 0; first < cards_.size(); first += rowLength) {
        const size_t count = std::min(rowLength, cards_.size() - first);
        const auto gaps = static_cast<float>(count - 1);
        // Five cards at the default pitch of 104 would span 416, so a width of 380 closes them up
        // to 95 apart.
        const float spread = std::min(tefudaPitchMax * gaps, width);
        const float fan = std::min(tefudaAnglePitch * gaps, tefudaAngleMax);
        const float rowY = !twoRows ? 0 : first == 0 ? rowPitch - rowDrop : -rowDrop;
        for (size_t i = first; i < first + count; ++i) {
            // Runs from -0.5 at the left end to 0.5 at the right; a lone card sits at 0.
            const float fromMiddle = gaps > 0 ? static_cast<float>(i - first) / gaps - 0.5f : 0;
            const float x = spread * fromMiddle;
            // Height on a circle whose top is at 0: with a radius of 500, x = 300 gives 400 - 500
            // = -100. The abs keeps the root real when x exceeds the radius.
            Vec2 position{x, rowY + std::sqrt(std::abs(tefudaOriginR * tefudaOriginR - x * x)) - tefudaOriginR};
            if (i < offsets.size()) position += offsets[i];
            cards_[i]->SetDepth(static_cast<int>(i));
            Place(*cards_[i], position, -fan * fromMiddle, skipAnime);
        }
    }
}

}  // namespace gorvex
