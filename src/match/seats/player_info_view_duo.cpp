/*
 * Draws a seat with a cursor, a card count and a medal. At the start of a turn the new seat's
 * cursor takes over the place of the last seat's and travels home from there, while UpdateCursor
 * sets it without a tween. The count follows the hand's change event and gives way once the seat
 * has a rank.
 */
#include "match/seats/player_info_view_duo.h"

#include <stdexcept>

#include <fmt/format.h>

namespace gorvex {
namespace {

constexpr float cursorTime = 0.5f;
constexpr float signInTime = 0.2f;
constexpr float signOutTime = 0.1f;

// There is no sprite for None, so UpdateSign deals with that before it asks for a name.
const char* SignSpriteName(PlayerInfoView::Sign sign) {
    if (sign == PlayerInfoView::Sign::Pass) return "pass_sign";
    if (sign == PlayerInfoView::Sign::Skip) return "skip_sign";
    throw std::invalid_argument(fmt::format("sign={}", static_cast<int>(sign)));
}

}  // namespace

void PlayerInfoViewDUO::Wake() {
    // Fetched first, because the base Wake calls UpdateRank, which already needs the medal view.
    rankMedalView_ = Get<RankMedalView>();
    PlayerInfoView::Wake();
    // The place given by the layout is the cursor's home, saved before a tween can move it.
    posCursor_ = cursor->localPosition();
    tefuda->onChange.Add(*this, [this] { UpdateCount(); });
    labelMai->SetActive(false);
    cursor->SetActive(false);
}

void PlayerInfoViewDUO::UpdateCount() {
    labelMai->SetText(fmt::format("{}M", tefuda->cards().size()));
}

void PlayerInfoViewDUO::OnStartRound() {
    PlayerInfoView::OnStartRound();
    // A seat that starts the round without cards shows no count, rather than "0M".
    labelMai->SetActive(!tefuda->cards().empty());
    UpdateCount();
}

void PlayerInfoViewDUO::OnStartTurn(TweenList& animeTweens, const Ref<PlayerInfoView>& lastView) {
    PlayerInfoView::OnStartTurn(animeTweens, lastView);
    // Null both without a last panel and for a panel of another kind; the cursor then sets out
    // from the world's origin.
    const auto* last = dynamic_cast<const PlayerInfoViewDUO*>(lastView.get());
    if (last && last != this) last->cursor->SetActive(false);
    if (cursor->activeSelf()) return;

    cursor->SetActive(true);
    // Set in world space, since the two cursors have different parents; the tween then leads to
    // the local home position.
    cursor->SetPosition(last ? last->cursor->position() : Vec3{0, 0, 0});
    animeTweens.emplace_back(MyTween::Add(cursor, Timed(cursorTime)).Move(posCursor_));
}

void PlayerInfoViewDUO::UpdateCursor(bool isCurrent) {
    // A tween left running would pull the cursor away from the place set below.
    MyTween::Stop(cursor);
    cursor->SetActive(isCurrent);
    cursor->SetLocalPosition(posCursor_);
}

void PlayerInfoViewDUO::UpdateSign(Sign sign) {
    if (sign == Sign::None) {
        if (signSprite->activeSelf()) HideAfter(Retween(signSprite, signOutTime).FadeOut());
        return;
    }
    signSprite->SetSpriteName(SignSpriteName(sign));
    signSprite->SetActive(true);
    signSprite->SetAlpha(0);
    Retween(signSprite, signInTime).FadeIn();
}

void PlayerInfoViewDUO::UpdateRank(GxRank rank, GxRank rankZenkai, bool /*skip*/) {
    if (rank == GxRank::NONE) {
        rankMedalView_->SetRankZenkai(rankZenkai, playerNumZenkai());
    } else {
        rankMedalView_->SetRank(rank, playerNum());
        labelMai->SetActive(false);
    }
    // Read after the medal view has been updated, as the frame depends on whether it now shows a
    // medal.
    const bool hasMedal = rankMedalView_->medalRoot->activeSelf();
    frameSprite->SetSpriteName(hasMedal ? "player_icon_frame" : "player_icon_frame_norank");
}

}  // namespace gorvex
