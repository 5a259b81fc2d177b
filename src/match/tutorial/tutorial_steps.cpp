// The steps that move the engine and show what it did.
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/sound_manager.h"
#include "match/tutorial/round_result_tutorail.h"
#include "match/tutorial/tutorial_controller.h"
#include "options/bgm_in_game.h"

namespace gorvex {
namespace {

constexpr float swapTime = 0.8f;
constexpr float leftoverPitch = 0.05f;  // seconds between the cards that a finished seat gives up

// An empty reference counts as ended, so it cannot hold up WaitAnime.
bool IsRunning(const Ref<MyTween>& tween) {
    return tween && tween->enabled();
}

}  // namespace

// Stores the hands before INIT_ROUND is run, then sets up the views from the players as the engine
// holds them after that phase.
Routine TutorialController::TutorialDeal(Hands dealStr) {
    dealCardsStr_ = std::move(dealStr);
    ProsessGame(GxPhase::INIT_ROUND);
    for (const GxPlayer* player : game_->players) {
        ViewOf(*player).SetRank(player->rank, game_->getRankZenkai(*player), false);
    }
    fieldStatus->Clear();
    co_await sutefuda->Deal(debugSkip(), game_->players, playerViews, game_->cardsBlind);
    userInput->Init();
    // Until the lesson asks for a move.
    userInput->initialized = false;
}

Routine TutorialController::TutorialRoundStart() {
    if (debugSkip()) co_return;
    BgmInGame::PlayBGM(true);
    ProsessGame(GxPhase::START_ROUND);
    // Nobody has moved in this round yet, so the first OnStartTurn must not be given the last seat
    // of the round before.
    playerInfoLast_ = nullptr;
    for (const auto& view : playerViews) view->OnStartRound();
    popup->Add(GxEventId::START_ROUND, false);
    co_await WaitAnime(true);
}

// Plays one turn: the engine starts it, the move is read from the script, seat 0 has to make it by
// hand, the engine ends the turn, and the views then show the result.
Routine TutorialController::TutorialAction(int playerIndex, std::string actionStr) {
    ProsessGame(GxPhase::START_TURN);
    const GxPlayer& player = *game_->playerCurrent;
    // Stops the lesson as soon as the script and the engine disagree on whose turn it is, instead
    // of playing a move for the wrong seat.
    if (const int current = game_->IndexOf(player); current != playerIndex) {
        throw std::runtime_error(fmt::format("playerIndex={}, playerIndexCurrent={}", playerIndex, current));
    }
    Log::Debug(fmt::format("actionStr={}, hand={}", actionStr, GxCard::ArrayToString(player.hand())));
    PlayerInfoView& view = ViewOf(player);
    view.OnStartTurn(animeTweens_, playerInfoLast_);
    co_await WaitAnime(true);

    nextMove_ = ScriptedMove(playerIndex, actionStr);
    if (playerIndex == 0 && !debugSkip()) co_await TutorialActionInput();
    // Both are emptied right before END_TURN and read after it, so that nothing from an earlier
    // turn is shown again.
    clearField_ = false;
    finishplayers_.clear();
    ProsessGame(GxPhase::END_TURN);

    if (nextMove_.action == GxAction::PASS) {
        SoundManager::PlaySe(sePass);
        view.SetSign(PlayerInfoView::Sign::Pass);
    } else {
        animeTweens_.emplace_back(sutefuda->Add(nextMove_.meld, view.tefuda->Remove(nextMove_.meld), false));
    }
    co_await WaitAnime(true);

    // The list is taken out of the member before the first wait. Finished seats are shown before
    // the field is cleared, so the cards they give up are on their way before ClearField empties
    // the pile.
    for (GxPlayer* finished : std::exchange(finishplayers_, {})) co_await TutorialActionFinish(finished);
    if (clearField_) co_await ClearField();
    // The turn has ended inside the engine already, so the seat to move next is the current one there.
    view.OnEndTurn(animeTweens_, game_->playerCurrent != &player);
    playerInfoLast_ = view;
    co_await WaitAnime(true);
}

// Asks the engine for the seat to move on every pass, so it copes with seats that drop out.
// TutorialAction would still wait for input at seat 0, so the lesson calls this once the player is
// out of cards.
Routine TutorialController::TutorialActionAuto() {
    while (std::ranges::any_of(game_->players, &GxPlayer::isAlive)) {
        co_await TutorialAction(game_->IndexOf(*game_->playerCurrent), "auto");
    }
}

Routine TutorialController::TutorialActionFinish(GxPlayer* player) {
    PlayerInfoView& view = ViewOf(*player);
    view.SetRank(player->rank, GxRank::NONE, false);
    popup->AddFinishPlayer(*player, view.playerInfo()->icon());
    co_await While([this] { return popup->isPlaying(); });
    // When this finish ends the round, the cards still in hand are left for TutorialRoundEnd to
    // collect.
    if (game_->isFinishRound()) co_return;

    float delay = 0;
    // Each card starts a little after the one before: three cards leave at 0, 0.05 and 0.1
    // seconds.
    for (const auto& card : view.tefuda->RemoveAll()) {
        card->ChangeParent(sutefuda);
        animeTweens_.emplace_back(sutefuda->Remove(*card, delay, true));
        delay += leftoverPitch;
    }
    co_await WaitAnime(true);
}

// Takes the pile away and waits for it even when skipping, and only then resets the field status
// and the signs of the seats.
Routine TutorialController::ClearField() {
    sutefuda->RemoveAll(animeTweens_, true);
    co_await WaitAnime(false);
    fieldStatus->ClearOnTurn(*game_);
    for (const auto& view : playerViews) view->SetSign(PlayerInfoView::Sign::None);
}

Routine TutorialController::TutorialSwap(std::string cardsGorvex, std::string cardsFugo, std::string messageTop) {
    dialogTop->Open(HilightCardText(messageTop));
    GxPlayer* playerUser = game_->playersRankZenkai.at(GxRank::GORVEX);
    // Each giver is mapped to the cards it hands over. This has to be filled before the input
    // step, which reads the player's entry, and before the engine runs SWAP_DOUJI.
    swapCards_ = {{playerUser, GxCard::GetCards(cardsGorvex)},
                  {game_->playersRankZenkai.at(GxRank::FUGO), GxCard::GetCards(cardsFugo)}};
    if (!debugSkip()) co_await TutorialSwapInput(playerUser, swapCards_.at(playerUser));
    dialogTop->Close();

    swapInfos_.clear();
    ProsessGame(GxPhase::SWAP_DOUJI);
    for (const SwapInfo& swap : std::exchange(swapInfos_, {})) {
        // Cards trade places in pairs by index, so a swap of two cards moves 0 with 0 and 1 with
        // 1. Both lists need the same length.
        for (size_t i = 0; i < swap.spsFugo.size(); ++i) {
            swap.spsFugo[i]->Swap(*swap.spsHinmin.at(i), swapTime, animeTweens_);
        }
    }
    co_await WaitAnime(false);

    for (const auto& view : playerViews) view->tefuda->ResetPosition();
    userInput->ResetPosition();
}

Routine TutorialController::TutorialRoundEnd() {
    ProsessGame(GxPhase::END_ROUND);
    co_await ClearField();
    userInput->initialized = false;
    // The first ClearField removed the pile. The hands still held are now laid on it seat by seat,
    // and the second ClearField takes those away too.
    for (const auto& view : playerViews) {
        view->SetCursor(false);
        if (view->tefuda->cards().empty()) continue;
        animeTweens_.emplace_back(sutefuda->Add(std::nullopt, view->tefuda->RemoveAll(), false));
        co_await WaitAnime(true);
    }
    co_await ClearField();

    fieldStatus->Clear();
    fieldStatus->ChangeBgColor(false);
    popup->Add(GxEventId::END_ROUND, false);
    co_await While([this] { return popup->isPlaying(); });
}

Routine TutorialController::TutorialRoundResult() {
    const auto panel = CreateTemplate::Create<RoundResultTutorail>(roundResultTemplate);
    // The panel ends the wait by switching itself off. It is destroyed only after that, since the
    // condition reads it until then.
    co_await While([&panel] { return panel->activeSelf(); });
    panel->node().Destroy();
}

// Waits until tweens, popups and queued actions are all used up. With enableSkip and debug
// skipping on, the tweens at hand are dropped instead of waited for.
Routine TutorialController::WaitAnime(bool enableSkip) {
    if (enableSkip && debugSkip()) animeTweens_.clear();
    while (true) {
        co_await While([this] { return std::ranges::any_of(animeTweens_, IsRunning); });
        animeTweens_.clear();
        co_await While([this] { return popup->isPlaying(); });
        if (chainAnimeQueue_.empty()) break;
        // The action is moved out and its entry removed before it runs, so it may queue more
        // itself. The loop then goes round again for whatever tweens or popups it started: two
        // queued actions mean three passes.
        const Action next = std::move(chainAnimeQueue_.front());
        chainAnimeQueue_.pop_front();
        next();
    }
}

}  // namespace gorvex
