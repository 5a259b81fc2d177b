// The cut-in of one number that a 12-bomber has named.
#pragma once

#include <functional>
#include <string>

#include "engine/gx_card.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class Anime12Bomber : public Component {
public:
    using OnNumber = std::function<void(GxCard::Number)>;

    // The name of the number's sprite. Raises for a number that no card has.
    static std::string GetNumberStr(GxCard::Number number);

    // Takes two depths, and advances `depth` past them.
    void Init(GxCard::Number number, int& depth);
    // onNumber runs when the card is fully shown.
    Routine Anime(OnNumber onNumber);
    void Stop();

    Ref<Sprite> cardSp;
    Ref<Sprite> numberSp;  // a child of the card
    bool hiSpeed = false;

private:
    Routine Show(OnNumber onNumber);

    GxCard::Number number_ = GxCard::Number::_03;
};

}  // namespace gorvex
