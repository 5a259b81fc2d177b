// The seat panel of the newer table: a cursor that travels from seat to seat, a card count and a medal.
#pragma once

#include "match/seats/player_info_view.h"
#include "match/seats/rank_medal_view.h"

namespace gorvex {

class PlayerInfoViewDUO : public PlayerInfoView {
public:
    void OnStartRound() override;
    void OnStartTurn(TweenList& animeTweens, const Ref<PlayerInfoView>& lastView) override;

    Ref<Label> labelMai;
    Ref<Node> cursor;
    Ref<Sprite> frameSprite;

private:
    void Wake() override;
    void UpdateCursor(bool isCurrent) override;
    void UpdateSign(Sign sign) override;
    void UpdateRank(GxRank rank, GxRank rankZenkai, bool skip) override;
    void UpdateCount();

    Vec2 posCursor_{0, 0};
    Ref<RankMedalView> rankMedalView_;
};

}  // namespace gorvex
