/*
 * Fills an icon and a name label, with the user's own at the start if autoSetOwn is set, or with
 * those of a seat in a result row. The row takes its logo, its own-seat mark and its medal from
 * one PlayerInfo, so that player's rank must be set beforehand.
 */
#include "match/seats/player_view.h"

#include <stdexcept>

#include "match/seats/rank_medal_view.h"
#include "platform/core/text.h"
#include "progress/icon_cache.h"
#include "progress/user_name.h"

namespace gorvex {

void PlayerView::Start() {
    if (autoSetOwn) SetPlayer(IconCache::instance().GetIcon(), UserName::userName());
}

void PlayerView::SetPlayer(TexturePtr iconTexture, std::string playerName) {
    nameLabel->SetText(std::move(playerName));
    icon->texture = std::move(iconTexture);
}

std::string PlayerViewResult::GetRankSpriteName(GxRank rank) {
    if (rank < GxRank::GORVEX || rank > GxRank::DAIHINMIN) throw std::invalid_argument("rank=" + ToString(rank));
    return "logo_" + Text::ToLower(ToString(rank));
}

void PlayerViewResult::SetPlayerInfo(const PlayerInfo& info, int playersNum) {
    const GxRank rank = info.gxPlayer()->rank;
    SetPlayer(info.icon(), info.name());
    rankSp->SetSpriteName(GetRankSpriteName(rank));
    // The fit goes by the current sprite, so it has to follow the change of name.
    rankSp->FitNaturalSize();
    ownMark->SetActive(info.isOwn());
    Get<RankMedalView>()->SetRank(rank, playersNum);
}

}  // namespace gorvex
