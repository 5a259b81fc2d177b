// One seat's turn: its answer, and what the table does next.
#include <algorithm>
#include <utility>

#include "engine/gx_game.h"

namespace gorvex {

void GxGame::ProcessAction() {
    // A skipped seat is not asked, so nothing is logged and actionId stays. The status itself is
    // removed in EndTurn once the count is used up.
    if (IsStateSkip()) {
        --skipNum;
        Raise(EventId::SKIP);
        actionPass();
        return;
    }
    if (rule_.passOnce && IsPassd(*playerCurrent)) {
        Raise(EventId::PASS);
        actionPass();
        return;
    }

    GxMove move = Host().getAction(actionId, *playerCurrent);
    // The phase is queued again with actionId unchanged, so the same question is repeated until
    // the seat decides.
    if (move.action == Action::THINKING) {
        Push(Phase::ACTION);
        return;
    }
    // Without the confirm option a revolution is not optional. This is set before the move is
    // logged, so that the log holds the move as it was played.
    if (!rule_.kakumeiConfirm) move.doKakumei = true;
    ++actionId;
    resumeManager.WriteGetAction(move);

    if (move.action == Action::PASS) {
        Raise(EventId::PASS);
        // Recorded for a pass by choice; IsPassd reads this list for the passOnce rule.
        playersPass.push_back(playerCurrent);
        actionPass();
    } else if (move.action == Action::MELD) {
        PlayMeld(move.meld, move.doKakumei);
    }
}

void GxGame::actionPass() {
    const NextSeat next = getPlayerNext(*playerCurrent, playerLastMeld);
    playerNext = next.player;
    Push(Phase::END_TURN);
    // Phases run last pushed first, so the field is cleared before the turn ends. With three
    // seats, if A plays and B and C pass, C's pass comes round to A and sets nagare.
    if (next.nagare) Push(Phase::CLEAR_FIELD);
}

void GxGame::PlayMeld(const GxMeld& meld, bool doKakumei) {
    // Judged by the order in force before the play, which may itself be a revolution.
    const bool kinshiAgari = checkKinshiAgari(meld, isKakumei(), MeldLast());
    bool clearsField = actionMeld(meld, doKakumei);
    // Pushed before everything else, so that the clearing and the pending effects all run ahead of
    // it.
    Push(Phase::END_TURN);

    GxPlayer& player = *playerCurrent;
    if (player.hand().empty()) {
        actionFinish(player, kinshiAgari);
        // playerNext stays unset here; EndTurn sees the finished round and does not use it.
        if (isFinishRound()) return;
        if (rule_.agariNagashi) clearsField = true;
    }
    // Whoever clears the field leads again, unless that seat is out of the round.
    playerNext = clearsField && player.isAlive() ? &player : getPlayerNext(player);
    if (clearsField) Push(Phase::CLEAR_FIELD);
    if (!player.hand().empty()) QueuePendingEffects(meld, kinshiAgari);
}

// Pushed last to first: the 7-pass runs first, then the 10-discard, then the 12-bomber.
void GxGame::QueuePendingEffects(const GxMeld& meld, bool kinshiAgari) {
    // Passing and discarding are limited to the cards left: two sevens played with one card in
    // hand pass on min(2, 1) = 1. The bomber's count has no such limit.
    const int handCount = playerCurrent->HandCount();
    if (check12Bomber(meld)) {
        _12BomberNum = GetNumEffect(meld, GxCard::Number::_12);
        _12BomberInit = false;
        _12BomberKinshi = kinshiAgari;
        Push(Phase::_12BOMBER);
    }
    if (check10Sute(meld)) {
        _10SuteNum = std::min(GetNumEffect(meld, GxCard::Number::_10), handCount);
        _10SuteInit = false;
        _10SuteKinshi = kinshiAgari;
        Push(Phase::_10SUTE);
    }
    if (check7Watashi(meld)) {
        _7WatashiNum = std::min(GetNumEffect(meld, GxCard::Number::_07), handCount);
        _7WatashiInit = false;
        _7WatashiPlayer = getPlayerNext(*playerCurrent);
        _7WatashiKinshi = kinshiAgari;
        Push(Phase::_7WATASHI);
    }
}

void GxGame::EndTurn() {
    Raise(EventId::END_TURN);
    if (IsStateSkip() && skipNum <= 0) fieldStatus.Remove(FieldStatus::_SKIP);
    // Must come before playerNext is used, because PlayMeld leaves it unset when the round is
    // over.
    if (isFinishRound()) {
        Push(Phase::END_ROUND);
        return;
    }
    playerCurrent = std::exchange(playerNext, nullptr);
    Push(Phase::START_TURN);
}

}  // namespace gorvex
