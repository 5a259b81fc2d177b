// The touch state of a card in the human's hand. A focused card is chosen, and lifted out of the fan.
#pragma once

#include "match/cards/card_sprite.h"
#include "platform/audio/audio.h"

namespace gorvex {

class CardInput : public Component {
public:
    static constexpr float focusLift = 60;

    CardSprite& sprite() const { return *sprite_; }
    GxCard card() const { return sprite_->card(); }
    float offsetY() const { return isFocus_ ? focusLift : 0; }

    bool isFocus() const { return isFocus_; }
    // A card whose focus is forced stays focused.
    void SetIsFocus(bool isFocus);
    bool selectable() const { return selectable_; }
    void SetSelectable(bool selectable, bool changeDark = true);
    // Switching it off leaves the card focused.
    void SetForceFocus(bool on);

    void OnFingerDown();
    void OnFingerUp();
    void OnFingerHover();

    AudioClipPtr seTouch;
    float offsetX = 0;

private:
    void Wake() override { sprite_ = Get<CardSprite>(); }
    void Start() override { sprite_->SetTouchable(true); }
    void OnDestroy() override;

    Ref<CardSprite> sprite_;
    bool isFocus_ = false;
    bool isReserveUnFocus_ = false;
    bool isForceFocus_ = false;
    bool selectable_ = true;
};

}  // namespace gorvex
