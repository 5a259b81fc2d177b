// A medal with a place number: iron for the previous round, a metal by rank for this one.
#pragma once

#include "engine/gx_enums.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace gorvex {

class RankMedalView : public Component {
public:
    // From 1, among the ranks in use with that many seats.
    static int GetRankNumber(GxRank rank, int playerNum);

    // NONE hides the medal.
    void SetRank(GxRank rank, int playerNum);
    void SetRankZenkai(GxRank rankZenkai, int playerNum);

    TextStyle fontBronze;
    TextStyle fontGray;
    Ref<Node> medalRoot;
    Ref<Sprite> medalSprite;
    Ref<Label> medalNumber;
    Ref<Sprite> medalRight;

private:
    void ShowNumber(const TextStyle& font, int number);
};

}  // namespace gorvex
