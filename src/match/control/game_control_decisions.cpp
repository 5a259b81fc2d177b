// The engine's questions. A computer seat answers at once; the human is "not ready" until the input has an answer.
#include <fmt/format.h>

#include "match/control/game_control.h"
#include "options/rows/config_field_debug_tenpenchii.h"
#include "storage/bug_reporter.h"

namespace gorvex {
namespace {

const PrefsValueInt lastSeed("seed", 0);

}  // namespace

bool GameControl::IsPlayedByComputer(const GxPlayer& player) const {
    return !IsUser(&player) || debugFlags_->isAutoPlay();
}

bool GameControl::CanUserAction() const {
    const bool hasPassedForGood = game_.rule().passOnce && game_.IsPassd(playerUser());
    return !debugFlags_->isAutoPlay() && !game_.IsStateSkip() && !hasPassedForGood;
}

GxMove GameControl::getAction(int /*actionId*/, GxPlayer& player) {
    // The flag is cleared as it is read, so it forces one move only. That move skips the legality
    // check below.
    if (std::exchange(debugFlags_->forceWin, false)) {
        table.userInput->SetProviderIdle();
        return GxMove::ForcedWin(player.handSet());
    }

    const GxMove move = IsPlayedByComputer(player) ? GetPlayerInfo(player)->ai()->getAction() : GetUserAction();
    if (IsEnableAction(player, move)) return move;
    // A move the rules forbid is logged and replaced by an empty one, which is also what
    // ConfirmKakumei returns while its question is open.
    BugReporter::instance().AddLog(
        CreateBugReport(fmt::format("Disable Action:{},meld={}", ToString(move.action), move.MeldText())));
    return {};
}

GxMove GameControl::GetUserAction() {
    const GxMove move = table.userInput->GetAction();
    // With no answer yet, the input is opened and its phase goes on the stack, so the engine asks
    // again only after the human has acted.
    if (move.action == GxAction::THINKING) StartInputAction();
    const bool needsConfirmation =
        move.action == GxAction::MELD && game_.rule().kakumeiConfirm && game_.checkKakumei(move.meld);
    return needsConfirmation ? ConfirmKakumei(move) : move;
}

// This takes two calls. The first lays the cards down, queues the question and returns an empty
// move. When the engine asks again, GetAction has to give the same meld once more, and the answer
// is then written into the move.
GxMove GameControl::ConfirmKakumei(GxMove move) {
    using enum UserInput::KakumeiSentaku;
    if (const auto answer = table.userInput->kaumeiSentaku(); answer != Thinking) {
        // The answer is used up here; if it stayed, the next revolution would go through without a
        // question.
        table.userInput->SetKaumeiSentaku(Thinking);
        move.doKakumei = answer == Yes;
        return move;
    }

    Meld(move.meld);
    // The question opens only after the cards have landed. Its input phase is pushed from the
    // handler, when the animation is over.
    onAnimeFinish_.Add([this] {
        table.userInput->StartKakumeiSentaku();
        Push(Phase::INPUT_ACTION);
    });
    Push(Phase::ANIME);
    return {};
}

bool GameControl::IsEnableAction(const GxPlayer& player, const GxMove& move) const {
    return move.action == GxAction::THINKING || game_.IsLegal(player, move);
}

void GameControl::StartInputAction() {
    table.userInput->StartInputAction(game_, playerUser());
    Push(Phase::INPUT_ACTION);
}

std::optional<CardList> GameControl::getCards(int /*actionId*/, GxPlayer& player, int num, GxGetCardsType type) {
    std::optional<CardList> cards = IsPlayedByComputer(player) ? GetPlayerInfo(player)->ai()->getCards(num, type)
                                                               : table.userInput->ClearResult(type);
    if (!cards) {
        StartInputCards(type, num);
    } else if (std::ssize(*cards) > num) {
        // Only too many cards are refused. With num at 2, one card passes, while three are logged
        // and count as no answer.
        BugReporter::instance().AddLog(CreateBugReport("Disable Cards,cards=" + GxCard::ArrayToString(*cards)));
        cards.reset();
    }
    return cards;
}

void GameControl::StartInputCards(GxGetCardsType type, int num) {
    // AnnounceChoice looks only at whose turn it is, so the check for automatic play has to be
    // here. Without it the match would wait for a human while the computer plays the seat.
    if (debugFlags_->isAutoPlay()) return;
    UserInput& input = *table.userInput;
    const GxRuleNew& rule = game_.rule();
    switch (type) {
        case GxGetCardsType::SWAP: input.StartSwapFugo(num, playerUser()); break;
        case GxGetCardsType::SWAP_HINMIN: input.StartSwapHinmin(num, playerUser(), rule.swapWithoutJk); break;
        case GxGetCardsType::_7WATASHI: input.StartWatasu(num, rule.watashiNumManual); break;
        case GxGetCardsType::_10SUTE: input.StartSuteru(num, rule.suteNumManual); break;
        case GxGetCardsType::_12BOMBER: input.StartBomber(num); break;
    }
    Push(Phase::INPUT_ACTION);
}

void GameControl::StartSwap() {
    const GxRank rank = game_.getRankZenkai(playerUser());
    if (!game_.IsSwappableRank(rank) || debugFlags_->isAutoPlay()) return;

    const int num = GxGame::GetSwapNum(rank);
    // Ranks are ordered from rich to poor, so a value below HEIMIN is a seat that gives cards of
    // its own choice.
    if (rank < GxRank::HEIMIN) {
        // In the two-step exchange a rich seat chooses only after it has received.
        if (game_.rule().swapType != GxRuleNew::EnumSwapType::MORAU_WATASU) StartInputCards(GxGetCardsType::SWAP, num);
    } else if (game_.rule().chooseDaihinmin) {
        StartInputCards(GxGetCardsType::SWAP_HINMIN, num);
    } else {
        // Here the poor seat has no choice: getCardsHinmin settles the cards, and the input is
        // opened without asking for a result.
        table.userInput->StartSwapHinminWithoutResult(game_.getCardsHinmin(playerUser(), num));
        Push(Phase::INPUT_ACTION);
    }
}

int32_t GameControl::getRandomSeed() {
    const auto seed = static_cast<int32_t>(DateTime::UtcNow().ticks());
    if (!IsDevelopmentRun()) return seed;
    // The seed is stored on each normal development run, so that a run with repeate set can read
    // the same one back.
    if (!debugFlags_->repeate) lastSeed.SetValue(seed);
    return lastSeed.value();
}

bool GameControl::GetHandicap(GxPlayer& player) {
    return GetPlayerInfo(player)->handicap();
}

void GameControl::OnDeal() {
    if (debugFlags_->deal) debugFlags_->SetDealCards(game_);
}

bool GameControl::IsDebugTenpen() {
    return debugFlags_->forceTenpen || ConfigFieldDebugTenpenchii::isForceTenpen();
}

void GameControl::DebugWin() {
    debugFlags_->forceWin = true;
    // If the match is waiting for the human, the wait is dropped so that the engine asks again and
    // getAction finds the flag. In any other phase the flag simply stays until the next question.
    if (phase() != Phase::INPUT_ACTION) return;
    phaseStack_.pop_back();
    table.userInput->SetProviderIdle();
    // The abandoned input may have left its buttons on the screen.
    for (const auto& button : table.uiRoot->GetAllInChildren<ButtonInGame>()) button->SetActive(false);
}

}  // namespace gorvex
