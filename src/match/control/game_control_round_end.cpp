// From the end of one round to the start of the next.
#include "kit/create_template.h"
#include "match/control/game_control.h"
#include "match/control/seat_change_memo.h"
#include "platform/core/files.h"
#include "progress/heart_event.h"
#include "progress/retry_flag.h"
#include "progress/win_count_manager.h"

namespace gorvex {

// The flag is read in RoundResult, where it skips the result panel and makes InitGame2nd replay
// the round.
void GameControl::SetRetry(bool retry) {
    RetryFlag::Set(retry);
}

// Queues three kinds of step in order: leftover hands onto the pile, the sweep of the pile, then
// the closing popup. That last step is the one that hooks RoundResult onto onAnimeFinish_.
void GameControl::EndRound() {
    table.buttonSkip->SetActive(false);
    table.userInput->initialized = false;
    for (const auto& view : playerViews_) {
        view->SetCursor(false);
        const CardSprites leftOver = view->tefuda->RemoveAll();
        // SutefudaView::Add throws on an empty list, so a player without cards queues no step.
        if (leftOver.empty()) continue;
        Animate([this, leftOver] { animeTweens_.emplace_back(table.sutefuda->Add(std::nullopt, leftOver)); });
    }
    Animate([this] { table.sutefuda->RemoveAll(animeTweens_, true); });
    Animate([this] {
        table.fieldStatus->Clear();
        table.fieldStatus->ChangeBgColor(false);
        table.popup->Add(GxEventId::END_ROUND, false);
        onAnimeFinish_.Add([this] { StartRoutine(RoundResult()); });
    });
}

Routine GameControl::RoundResult() {
    phaseStack_.clear();
    // If the marker already stands at the result, counting here again would put the same round
    // into the streak twice.
    if (!GameProgress::isResult()) {
        // The marker and the streak land together: a result that is marked has been counted.
        LogFailure([this] {
            Files::Together([this] {
                SaveAndMark(GameProgress::Progress::Result);
                WinCountManager::instance().UpdateWinCount(playerUser().rank);
            });
        });
        winCount->UpdateCount();
    }
    // Must be taken before InitGame2nd brings in the next rule, which is then compared with it.
    playerNumZenkai_ = game_.rule().playerNum;

    if (!RetryFlag::isSet() && !(IsDebugBuild() && debugFlags_->agingTest)) {
        const Ref<Node> panel = CreateTemplate::AddChild(table.uiRoot, roundResultTemplate, true, "RoundResult");
        while (panel) co_await NextFrame();
    }
    // The flag is read afresh because it may have changed while the routine waited for the panel.
    InitGame2nd(RetryFlag::isSet());
    if (RetryFlag::isSet()) SetRetry(false);
}

void GameControl::PrepareRound(const GxRuleNew& rule) {
    game_.init(rule, *this);
    SeatChangeMemo::Forget();
}

// A retry keeps the rule and the opponents and spends no heart. Otherwise the rule comes from
// GetRule, and its number of players decides whether one opponent is swapped or seats come and go.
void GameControl::InitGame2nd(bool isRetry) {
    if (isRetry) {
        winCount->UpdateCount();
        game_.RollbackRank();
    }
    PrepareRound(isRetry ? game_.rule() : GetRule());
    // ChangePlayerInfos compares the records with players_, so the new seating has to be in place
    // first.
    SetPlayers();
    PlayBGM(true);

    if (isRetry) {
        SaveAndMark(GameProgress::Progress::InRound);
    } else {
        if (game_.rule().playerNum == playerNumZenkai_) {
            UpdateNpc();
        } else {
            ChangePlayerInfos();
            chainAnimeQueue_.emplace_back([this] { table.popup->AddChangeNpc(); });
            chainAnimeQueue_.emplace_back([this] { ChangePlayerViews(); });
        }
        UserLife();
    }
    StartLoop();
}

// Readies and saves the next round without seating players or starting the loop.
void GameControl::SetNextRound() {
    PrepareRound(GetRule());
    SaveAndMark(GameProgress::Progress::NextRound);
}

void GameControl::UserLife() {
    if (HeartEvent::instance().IsOpen()) {
        SaveAndMark(GameProgress::Progress::InRound);
        return;
    }
    // The file holds the new round from here, unpaid; the animation spends the heart and moves the marker on.
    SaveAndMark(GameProgress::Progress::NextRound);
    table.popup->AddUseLife();
}

}  // namespace gorvex
