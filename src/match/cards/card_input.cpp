/*
 * Turns finger events into a card's focus: a touch on an unfocused card focuses it at once, while
 * a touch on a focused one only reserves the unfocus, which happens when the finger lifts.
 */
#include "match/cards/card_input.h"

#include "kit/sound_manager.h"

namespace gorvex {

void CardInput::SetIsFocus(bool isFocus) {
    isFocus_ = isFocus || isForceFocus_;
    // Each focus call ends a reservation, so lifting the finger cannot undo a fresh focus.
    isReserveUnFocus_ = false;
    sprite_->glow->SetActive(isFocus_);
}

void CardInput::SetSelectable(bool selectable, bool changeDark) {
    selectable_ = selectable;
    if (!selectable) SetIsFocus(false);
    if (changeDark) sprite_->SetDark(!selectable);
}

void CardInput::SetForceFocus(bool on) {
    isForceFocus_ = on;
    if (on) SetIsFocus(true);
}

void CardInput::OnFingerDown() {
    if (selectable_ && isFocus_) {
        isReserveUnFocus_ = true;
    } else {
        OnFingerHover();
    }
}

void CardInput::OnFingerUp() {
    if (isReserveUnFocus_ && isFocus_) SetIsFocus(false);
}

void CardInput::OnFingerHover() {
    if (!selectable_ || isFocus_) return;
    SetIsFocus(true);
    SoundManager::PlaySe(seTouch);
}

void CardInput::OnDestroy() {
    sprite_->glow->SetActive(false);
    sprite_->SetTouchable(false);
}

}  // namespace gorvex
