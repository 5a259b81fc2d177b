// The finger on the hand, and the selection that it makes.
#include <cmath>

#include "kit/utility.h"
#include "match/input/user_input.h"
#include "match/input/user_input_drag.h"

namespace gorvex {
namespace {

// Compared with the delta of a single move event. Nothing here adds up a slow climb over several
// events.
constexpr float flickPixels = 5;

Ref<CardInput> CardUnder(const FingerEvent& finger) {
    const Ref<Node> touched = Utility::pickObject(finger.position);
    return touched ? touched->Get<CardInput>() : nullptr;
}

bool IsUpwardFlick(Vec2 delta) {
    // Both tests are strict: a delta of (4, 9) is a flick, while (9, 9) and (0, 5) are not.
    return delta.y > flickPixels && delta.y > std::abs(delta.x);
}

}  // namespace

void UserInput::OnAddCard(CardSprite& sprite) {
    auto& card = sprite.node().GetOrAdd<CardInput>();
    card.seTouch = seTouch;
    // Adding the same sprite again keeps one entry, so the hand never counts a card twice.
    if (std::ranges::count(cardInputs_, Ref<CardInput>(card)) == 0) cardInputs_.emplace_back(card);
}

void UserInput::OnRemoveCard(CardSprite& sprite) {
    const auto card = sprite.Get<CardInput>();
    if (!card) return;
    // Both lists let go of the card before it is destroyed, so neither the hand nor a running drag
    // keeps a dead entry.
    drag_->Remove(card);
    std::erase(cardInputs_, card);
    card->DestroyComponent();
}

void UserInput::OnFingerDown(const FingerEvent& finger) {
    if (!initialized) return;
    const Ref<CardInput> card = cardLastHit_ = CardUnder(finger);
    if (!card) return;
    card->OnFingerDown();
    // Focus is asked for after the card has handled the touch. A card that ends up unfocused takes
    // the whole selection with it.
    if (!card->isFocus()) UnfocusAll();
    Refresh(card);
}

void UserInput::OnFingerUp(const FingerEvent& finger) {
    if (!initialized) return;
    if (drag_->enabled()) {
        drag_->_OnFingerUp(finger);
        return;
    }
    const Ref<CardInput> card = CardUnder(finger);
    if (!card || !card->isFocus()) return;
    card->OnFingerUp();
    if (!card->isFocus()) CancelSelection();
}

void UserInput::OnFingerMove(const FingerEvent& finger) {
    if (!initialized) return;
    if (drag_->enabled()) {
        drag_->_OnFingerMove(finger);
        return;
    }
    const Ref<CardInput> card = CardUnder(finger);
    // The last hit is replaced even by null, so leaving a card and coming back to it counts as a
    // new hover.
    const Ref<CardInput> before = std::exchange(cardLastHit_, card);
    if (!card) return;
    // The move that enters a card only hovers it. A flick needs a further move on that same card.
    if (card != before) {
        card->OnFingerHover();
        Refresh(card);
    } else if (IsUpwardFlick(finger.delta) && provider_->CanDasu()) {
        drag_->StartDrag(cardInputs_, [this](bool dropped) { OnDragFinish(dropped); });
    }
}

void UserInput::OnDragFinish(bool dropped) {
    if (dropped) {
        // The cards are still focused here, so selection() yields the dropped ones while the
        // provider handles the drop.
        provider_->OnDrop();
    } else {
        CancelSelection();
    }
}

CardSet UserInput::hand() const {
    CardSet cards;
    for (const auto& card : cardInputs_) cards |= card->card();
    return cards;
}

CardSet UserInput::selection() const {
    CardSet cards;
    for (const auto& card : cardInputs_) {
        if (card->isFocus()) cards |= card->card();
    }
    return cards;
}

void UserInput::UnfocusAll() {
    for (const auto& card : cardInputs_) card->SetIsFocus(false);
}

void UserInput::SetSelectable(CardSet cards) {
    for (const auto& card : cardInputs_) card->SetSelectable(cards.contains(card->card()));
}

void UserInput::CancelSelection() {
    UnfocusAll();
    Refresh();
}

void UserInput::Refresh(const Ref<CardInput>& touched) {
    provider_->UpdateCardsState();
    ResetPosition(touched);
    provider_->UpdateButtons();
}

void UserInput::ResetPosition(const Ref<CardInput>& cardInput) {
    // Sorting comes first, because the search, the row numbers and the order of the offsets below
    // all rely on it.
    std::ranges::sort(cardInputs_, {}, [](const auto& card) { return card->card(); });

    // Only the touched card's own row makes room for it.
    const size_t rowLength = std::max<size_t>(tefuda->RowLength(), 1);
    const auto touched = std::ranges::find(cardInputs_, cardInput);
    const bool makesRoom = cardInput && cardInput->isFocus() && touched != cardInputs_.end();
    // With rows of 9, a touched card at index 11 is in row 11 / 9 = 1. Cards 9 and 10 then move
    // left, 12 to 17 move right, and row 0 stays.
    const size_t touchedRow = makesRoom ? static_cast<size_t>(touched - cardInputs_.begin()) / rowLength : 0;
    std::vector<Vec2> offsets;
    for (size_t i = 0; i < cardInputs_.size(); ++i) {
        CardInput& card = *cardInputs_[i];
        card.offsetX = 0;
        if (makesRoom && &card != cardInput.get() && i / rowLength == touchedRow) {
            card.offsetX = card.card() < cardInput->card() ? -focusOffsetX : focusOffsetX;
        }
        offsets.emplace_back(card.offsetX, card.offsetY());
    }
    tefuda->ResetPosition(false, offsets);
}

}  // namespace gorvex
