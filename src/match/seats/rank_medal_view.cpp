/*
 * Chooses the pictures and the place number of a medal from a rank and the number of seats. This
 * round's medal varies with the rank, while the previous round's is iron for every rank. Both
 * switch the number on through ShowNumber, and SetRank then hides it again for the two best ranks.
 */
#include "match/seats/rank_medal_view.h"

#include <stdexcept>

namespace gorvex {
namespace {

std::string MedalName(GxRank rank) {
    switch (rank) {
        case GxRank::GORVEX: return "gold_medal";
        case GxRank::FUGO: return "silver_medal";
        case GxRank::HEIMIN: return "bronze_medal";
        case GxRank::HINMIN:
        case GxRank::DAIHINMIN: return "lower_rank_medal";
        default: throw std::invalid_argument("rank=" + ToString(rank));
    }
}

void SetPicture(Sprite& sprite, std::string name) {
    sprite.SetSpriteName(std::move(name));
    sprite.FitNaturalSize();
}

}  // namespace

// With fewer seats some middle ranks drop out, so the lower ones move up. With four seats HINMIN
// is 3 and DAIHINMIN 4; with three, HEIMIN is 2 and DAIHINMIN 3.
int RankMedalView::GetRankNumber(GxRank rank, int playerNum) {
    if (rank == GxRank::DAIHINMIN && playerNum >= 2 && playerNum <= 4) return playerNum;
    if (rank == GxRank::HEIMIN && playerNum == 3) return 2;
    if (rank == GxRank::HINMIN && playerNum == 4) return 3;
    return static_cast<int>(rank) + 1;
}

void RankMedalView::SetRank(GxRank rank, int playerNum) {
    medalRoot->SetActive(rank != GxRank::NONE);
    if (rank == GxRank::NONE) return;

    const std::string medal = MedalName(rank);
    SetPicture(*medalSprite, medal);
    ShowNumber(fontBronze, GetRankNumber(rank, playerNum));
    // Must follow ShowNumber, which has just switched the label on.
    medalNumber->SetActive(rank >= GxRank::HEIMIN);
    medalRight->SetActive(rank <= GxRank::HEIMIN);
    if (medalRight->activeSelf()) SetPicture(*medalRight, "add_" + medal);
}

void RankMedalView::SetRankZenkai(GxRank rankZenkai, int playerNum) {
    medalRoot->SetActive(rankZenkai != GxRank::NONE);
    if (rankZenkai == GxRank::NONE) return;

    SetPicture(*medalSprite, "iron_medal");
    ShowNumber(fontGray, GetRankNumber(rankZenkai, playerNum));
    // An earlier SetRank may have left this picture on.
    medalRight->SetActive(false);
}

void RankMedalView::ShowNumber(const TextStyle& font, int number) {
    medalNumber->SetActive(true);
    medalNumber->SetStyle(font);
    medalNumber->SetText(std::to_string(number));
}

}  // namespace gorvex
