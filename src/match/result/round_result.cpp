/*
 * Fills the result panel when it starts and handles its buttons. Start reads the user's rank from
 * the match and shows either the way to the gacha or the way to the next round. Next and retry
 * destroy the panel's node, which lets the match go on, while title and gacha load another scene.
 */
#include "match/result/round_result.h"

#include "ads/ad_manager_app.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "kit/utility.h"
#include "match/control/game_control.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/win_count_manager.h"
#include "shop/shop_manager.h"

namespace gorvex {
namespace {

// A limited set is not drawn from every time, so only a normal one makes sure of a prize.
bool HasPrizes() {
    return std::ranges::any_of(CollectionManager::instance().itemSetList,
                               [](const auto& set) { return set.hasData && !set.isLimited; });
}

// Empty below two wins. With 3 wins and the next bonus at 5, the text names the 2 wins that are
// left.
std::string StreakMessage(const WinCountManager& streak) {
    if (streak.winCount() < 2) return "";
    if (streak.IsBonus()) return "[ffff00]連勝ボーナス獲得！！[ffffff]";
    return fmt::format("あと{}勝で次の連勝ボーナス", streak.GetBonusCountNext() - streak.winCount());
}

}  // namespace

void RoundResult::Wake() {
    ctl_ = Utility::FindWithTag<GameControl>();
}

void RoundResult::Start() {
    AdManagerApp::instance()->SetVisible(true);
    AdManagerApp::instance()->ReloadIf();
    SetPlayerViews();

    const bool hasWon = ctl_->playerUser().rank == GxRank::GORVEX;
    // A winner for whom there is no prize to draw gets the next button instead, so one of the two
    // ways on is always shown.
    const bool toGacha = hasWon && GlobalData::instance().config.gacha && HasPrizes();
    rootGacha->SetActive(toGacha);
    rootNext->SetActive(!toGacha);
    buttonRetry->SetActive(!hasWon);
    UpdateWinCount();

    for (const auto& dialog : ctl_->table.uiRoot->GetAllInChildren<DialogBase>()) {
        if (dialog->isOpen()) dialog->Close();
    }
}

void RoundResult::SetPlayerViews() {
    std::vector<PlayerInfoPtr> infos = ctl_->playerInfos();
    // Only this local list is sorted, not the match's own order. Each record must have a seat
    // here, because gxPlayer() is null without one.
    std::ranges::sort(infos, {}, [](const auto& info) { return info->gxPlayer()->rank; });
    for (size_t i = 0; i < playerViews.size(); ++i) {
        // With 5 views and 4 records, views 0 to 3 are filled and view 4 is hidden.
        playerViews[i]->SetActive(i < infos.size());
        if (i < infos.size()) playerViews[i]->SetPlayerInfo(*infos[i], static_cast<int>(infos.size()));
    }
}

void RoundResult::UpdateWinCount() {
    winCount->UpdateCount();
    winCountMessage->SetText(StreakMessage(WinCountManager::instance()));
}

void RoundResult::OnButtonNext() {
    // Without a usable life the panel stays, so the match does not go on behind the shop.
    if (Life::instance().CheckUseable()) {
        node().Destroy();
    } else {
        ShopManager::instance()->OpenNoLife({});
    }
}

void RoundResult::OnButtonTitle() {
    DialogYN::Create("タイトルへ戻りますか？\r\n次回は今回の続きから\r\n対戦を再開できます。",
                     [] { TransitionScene::LoadLevel("Title", true); });
}

void RoundResult::OnButtonGacha() {
    // A second tap during the transition would otherwise set the next round again.
    if (TransitionScene::isCovering()) return;
    ctl_->SetNextRound();
    TransitionScene::LoadLevel("Gacha", false);
}

void RoundResult::OnButtonRetry() {
    // The panel may be gone by the time the shop answers, so the reference is tested first.
    ShopManager::instance()->OpenRetry([panel = Ref<Node>(node())] {
        if (panel) panel->Destroy();
    });
}

}  // namespace gorvex
