// One seat's hand, fanned on an arc. The card objects belong to the field pile's store.
#pragma once

#include <span>

#include "engine/gx_meld.h"
#include "match/cards/card_sprite.h"

namespace gorvex {

class TefudaView : public Component {
public:
    // From left to right.
    const CardSprites& cards() const { return cards_; }
    CardSprites GetCards(CardSet cards) const;

    // Only the removal of a play lays the hand out again.
    void Add(const CardSprites& sps);
    void Remove(const CardSprites& sps);
    CardSprites Remove(const GxMeld& meld);
    CardSprites RemoveAll();

    void Sort();
    void Shuffle();
    // The offsets are by position in the hand.
    void ResetPosition(bool skipAnime = false, std::span<const Vec2> offsets = {});
    // How many cards a row holds: all of them, unless the hand is laid in two rows.
    size_t RowLength() const;

    float tefudaWidthMax = 380;
    bool tefudaWidthMaxAuto = false;  // as wide as the screen allows; a hand too long for it is drawn smaller
    float tefudaWidthMaxAutoSpace = 100;
    bool shuffle = true;
    float tefudaPitchMax = 104;
    float tefudaPitchMin = 10;
    float tefudaOriginR = 500;
    float tefudaAngleMax = 30;
    float tefudaAnglePitch = 6;
    // Above zero, a hand that one row would have to draw smaller lies in two rows this far apart, the weaker half
    // behind and above, so that every card keeps its size and a part of its own. The front row lies rowDrop below
    // the place of a single row.
    float rowPitch = 0;
    float rowDrop = 0;
    // Where the screen has no height for two rows at full size, they are drawn this much smaller.
    float rowScale = 1;

    Event<CardSprite&> onAdd;
    Event<CardSprite&> onRemove;
    Event<> onChange;

private:
    void Wake() override;
    float FitWidth(float gaps, float largest);

    CardSprites cards_;
    Vec3 scaleDefult_{1, 1, 1};
};

}  // namespace gorvex
