/*
 * Draws a seat whose sign slides in and out and whose rank is shown by badge sprites. UpdateRank
 * first clears what an earlier rank left running, then shows either the current rank, with a flash
 * unless skipped, or the badge of rankZenkai while there is no current one.
 */
#include "match/seats/player_info_view_prime.h"

#include <stdexcept>

#include <fmt/format.h>

namespace gorvex {
namespace {

constexpr float signInTime = 0.2f;
constexpr float signOutTime = 0.1f;

std::string BadgeNumber(GxRank rank) {
    // NONE is refused here, so callers test for it first. A rank with the value 2 gives "03".
    if (rank < GxRank::GORVEX || rank > GxRank::DAIHINMIN) {
        throw std::invalid_argument("unsupported rank=" + ToString(rank));
    }
    return fmt::format("{:02}", static_cast<int>(rank) + 1);
}

void ShowBadge(Sprite& badge, std::string name) {
    badge.SetActive(true);
    badge.SetSpriteName(std::move(name));
    badge.FitNaturalSize();
}

}  // namespace

void PlayerInfoViewPrime::Wake() {
    PlayerInfoView::Wake();
    signPosOn_ = signSprite->node().localPosition();
    // Hidden means one sprite height lower: a sign 40 high that rests at y = 10 waits at -30.
    signPosOff_ = signPosOn_ - Vec2{0, signSprite->height()};
    signSprite->node().SetLocalPosition(signPosOff_);
}

void PlayerInfoViewPrime::UpdateSign(Sign sign) {
    if (sign == Sign::None) {
        if (signSprite->activeSelf()) HideAfter(Retween(signSprite, signOutTime).Move(signPosOff_));
        return;
    }
    signSprite->SetActive(true);
    signSprite->SetSpriteName(fmt::format("{}_{}_old_layout", owner(), sign == Sign::Pass ? "pass" : "skip"));
    // Starts from wherever the sprite is, so a sign caught on its way out turns round without a
    // jump.
    Retween(signSprite, signInTime).Move(signPosOn_);
}

void PlayerInfoViewPrime::UpdateRank(GxRank rank, GxRank rankZenkai, bool skip) {
    // A Flash still waiting for its tween would otherwise wake later and fade sprites that now
    // belong to the new rank.
    StopAllRoutines();
    MyTween::Stop(rankSprite);
    rankAddSprite->SetActive(false);
    rankBeforeSprite->SetActive(false);

    if (rank == GxRank::NONE) {
        ShowRankZenkai(rankZenkai, skip);
        return;
    }
    ShowBadge(*rankSprite, fmt::format("{}_rank_{}_now", owner(), BadgeNumber(rank)));
    rankSprite->SetAlpha(1);
    if (!skip) StartRoutine(Flash());
}

void PlayerInfoViewPrime::ShowRankZenkai(GxRank rankZenkai, bool skip) {
    const bool hasRank = rankZenkai != GxRank::NONE;
    if (hasRank) ShowBadge(*rankBeforeSprite, fmt::format("rank_{}_before", BadgeNumber(rankZenkai)));
    // The badge of the current rank stays on only to be faded out; with skip, or without a
    // rankZenkai, it goes at once.
    rankSprite->SetActive(hasRank && !skip);
    if (rankSprite->activeSelf()) HideAfter(Retween(rankSprite, Timed(animeFadeDuration)).FadeOut());
}

Routine PlayerInfoViewPrime::Flash() {
    rankSprite->SetAlpha(0);
    Retween(rankSprite, Timed(animeFlashInDuration)).FadeIn();
    rankAddSprite->SetActive(true);
    rankAddSprite->SetAlpha(0);
    // The wait keeps the fade out from replacing the fade in, as both run on the same sprite. The
    // badge beneath stays visible afterwards.
    co_await Retween(rankAddSprite, Timed(animeFlashInDuration)).Fade(animeFlashAlpha).Finished();
    HideAfter(Retween(rankAddSprite, Timed(animeFlashOutDuration)).FadeOut());
}

}  // namespace gorvex
