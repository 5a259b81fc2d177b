/*
 * Holds what the seat panels of all table layouts have in common: the record on show, rank, sign,
 * turn light and the slide that swaps opponents. State is kept here, while the drawing of cursor,
 * sign and rank goes to the subclass through the Update methods. Tweens started for a turn are put
 * in the caller's list.
 */
#include "match/seats/player_info_view.h"

#include <fmt/format.h>

#include "engine/gx_game.h"

namespace gorvex {
namespace {

constexpr float lightOnTime = 0.4f;
constexpr float lightOffTime = 0.3f;
constexpr float leaveTime = 0.3f;
constexpr float returnTime = 0.5f;

}  // namespace

void PlayerInfoView::Wake() {
    signSprite->SetActive(false);
    tefuda->SetActive(true);
    // This reaches the subclass's UpdateRank, so whatever that uses must be set before this Wake
    // is called.
    UpdateRank(GxRank::NONE, GxRank::NONE, true);
    soptlight->SetActive(false);
}

MyTween& PlayerInfoView::Retween(AnyNode target, float duration) {
    target->GetOrAdd<MyTween>().Cancel();
    return MyTween::Add(target, duration);
}

void PlayerInfoView::HideAfter(MyTween& tween) {
    // Switching the node off at the end lets activeSelf() tell later calls whether it is still on
    // show.
    tween.OnFinish.Add([&tween] { tween.SetActive(false); });
}

void PlayerInfoView::SetPlayerInfo(PlayerInfoPtr info, bool withAnime) {
    playerInfo_ = std::move(info);
    // While the panel slides out only the record is swapped. If opponent 5 replaces 3 on the way
    // out, the Refresh at the end draws 5. A null record leaves the old texts standing until
    // ClearPlayerInfo.
    if (inAnime_ || !playerInfo_) return;
    if (!withAnime || isUser || playerInfo_->id() == id_) {
        Refresh();
        return;
    }
    id_ = playerInfo_->id();
    AnimeOut().OnFinish.Add([this] {
        Refresh();
        MyTween::Add(this, returnTime).Move(Vec2{0, 0});
    });
}

void PlayerInfoView::Refresh() {
    if (!playerInfo_) return;
    id_ = playerInfo_->id();
    labelName->SetText(playerInfo_->name());
    levelRoot->SetActive(!isUser);
    labelLevel->SetText(fmt::format("L{}", playerInfo_->level()));
    if (icon) icon->texture = playerInfo_->icon();
}

// id_ is kept, so the same opponent coming back is redrawn in place without a slide.
void PlayerInfoView::ClearPlayerInfo() {
    playerInfo_.reset();
    labelName->SetText("");
    if (icon) icon->texture.reset();
    levelRoot->SetActive(false);
    labelLevel->SetText("");
}

// Only stored: nothing is redrawn, so the counts must be set before SetRank for a panel that draws
// with them.
void PlayerInfoView::SetPlayerNum(int playerNum, int playerNumZenkai) {
    playerNum_ = playerNum;
    playerNumZenkai_ = playerNumZenkai;
}

void PlayerInfoView::SetRank(GxRank rank, GxRank rankZenkai, bool skip) {
    rank_ = rank;
    UpdateRank(rank, rankZenkai, skip);
}

void PlayerInfoView::SetRank(const GxGame& game, bool skip) {
    // Without a record or a seat, the rank on show stays as it is.
    if (const GxPlayer* seat = playerInfo_ ? playerInfo_->gxPlayer() : nullptr) {
        SetRank(seat->rank, game.getRankZenkai(*seat), skip);
    }
}

void PlayerInfoView::SetSign(Sign sign) {
    // Stores the new sign and compares the old one, so repeating a sign does not restart its
    // tween.
    if (std::exchange(sign_, sign) != sign) UpdateSign(sign);
}

void PlayerInfoView::SetCursor(bool isCurrent) {
    SetSign(Sign::None);
    // Jumps to the final state: a fade under way is stopped first, and full alpha undoes what it
    // had already taken.
    MyTween::Stop(soptlight);
    soptlight->SetActive(isCurrent);
    soptlight->SetAlpha(1);
    UpdateCursor(isCurrent);
}

void PlayerInfoView::OnStartRound() {
    SetSign(Sign::None);
}

void PlayerInfoView::OnStartTurn(TweenList& animeTweens, const Ref<PlayerInfoView>& /*lastView*/) {
    SetSign(Sign::None);
    if (soptlight->activeSelf()) return;
    soptlight->SetActive(true);
    soptlight->SetAlpha(0);
    animeTweens.emplace_back(Retween(soptlight, Timed(lightOnTime)).FadeIn());
}

void PlayerInfoView::OnEndTurn(TweenList& /*animeTweens*/, bool changeCurrentPlayer) {
    if (changeCurrentPlayer) HideAfter(Retween(soptlight, Timed(lightOffTime)).FadeOut());
}

MyTween& PlayerInfoView::AnimeOut() {
    inAnime_ = true;
    MyTween& tween = MyTween::Add(this, leaveTime).Move(posOutside, MyTween::EaseExpoIn);
    // Added before the caller's own handler. The flag covers only the way out, not the return.
    tween.OnFinish.Add([this] { inAnime_ = false; });
    return tween;
}

// A loop, because finishing the slide out starts the slide back, which has to be skipped as well.
void PlayerInfoView::SkipAnime() {
    while (tweening()) Get<MyTween>()->Skip();
}

bool PlayerInfoView::tweening() const {
    const auto tween = Get<MyTween>();
    return tween && tween->enabled();
}

std::string PlayerInfoView::ToStringDebug() const {
    return fmt::format("parent={},info={},gxIf={}", node().parent()->name, playerInfo_ ? playerInfo_->name() : "null",
                       playerInfo_ ? playerInfo_->gxId() : -1);
}

}  // namespace gorvex
