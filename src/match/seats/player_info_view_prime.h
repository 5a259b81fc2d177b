// The seat panel of the classic table: a sign that slides in, and rank badges that fade and flash.
#pragma once

#include "match/seats/player_info_view.h"

namespace gorvex {

class PlayerInfoViewPrime : public PlayerInfoView {
public:
    static constexpr float animeFadeDuration = 0.5f;
    static constexpr float animeFlashInDuration = 0.2f;
    static constexpr float animeFlashOutDuration = 0.5f;
    static constexpr float animeFlashAlpha = 0.8f;

    Ref<Sprite> rankSprite;
    Ref<Sprite> rankBeforeSprite;
    Ref<Sprite> rankAddSprite;  // a glow over rankSprite

private:
    void Wake() override;
    void UpdateCursor(bool /*isCurrent*/) override {}
    void UpdateSign(Sign sign) override;
    void UpdateRank(GxRank rank, GxRank rankZenkai, bool skip) override;
    void ShowRankZenkai(GxRank rankZenkai, bool skip);
    Routine Flash();
    const char* owner() const { return isUser ? "player" : "cpu"; }

    Vec2 signPosOn_{0, 0};
    Vec2 signPosOff_{0, 0};
};

}  // namespace gorvex
