/*
 * Plays the human's seat by tapping cards and buttons. WaitForQuestion runs the game until the
 * table asks something or the result panel stands, question() derives the kind of question from
 * the current input provider, and Answer taps a reply. PlayRound and WinRound repeat this until no
 * question is left.
 */
#include "support/game/table_player.h"

#include <stdexcept>

#include "kit/transition_scene.h"
#include "kit/utility.h"
#include "match/input/provider_action.h"
#include "match/input/provider_cards.h"
#include "match/input/provider_dialogs.h"

namespace gorvex::test {
namespace {

// The others may play a long time without the human.
constexpr double longestWait = 600;

}  // namespace

GameControl& TablePlayer::control() const {
    return *Utility::FindWithTag<GameControl>();
}

TablePlayer::Question TablePlayer::question() const {
    const GameControl& match = control();
    const UserInput& hub = *match.table.userInput;
    if (match.phase() != GameControl::Phase::INPUT_ACTION || !hub.isWaitInput() || TransitionScene::isRunning()) {
        return Question::None;
    }
    if (hub.IsCurrent<UserInputProviderAction>()) return Question::Turn;
    if (hub.IsCurrent<UserInputProviderSwap>()) return Question::Swap;
    if (hub.IsCurrent<UserInputProviderWatashi>()) {
        // One provider serves two questions, and the last entry of the phase stack tells which it
        // is.
        return match.game().phaseStack.back() == GxPhase::_7WATASHI ? Question::Watashi : Question::Suteru;
    }
    // Whatever matched nothing above counts as Kakumei, so a new provider needs its own test
    // before this line.
    return hub.IsCurrent<UserInputProviderBomber>() ? Question::Bomber : Question::Kakumei;
}

bool TablePlayer::isResultShown() const {
    return control().table.uiRoot->Find("RoundResult") && !TransitionScene::isRunning();
}

TablePlayer::Question TablePlayer::WaitForQuestion() {
    const GameControl& match = control();
    Button& skip = *match.table.buttonSkip;
    const auto hasStopped = [&] {
        if (usesSkip && skip.activeSelf()) return true;
        // Without a phase there is nothing left to ask, and only the result panel ends the wait.
        if (!match.phase()) return isResultShown();
        return match.phase() == GameControl::Phase::INPUT_ACTION && question() != Question::None;
    };
    for (;;) {
        game_.RunUntil(hasStopped, longestWait);
        if (!usesSkip || !skip.activeSelf()) break;
        // A transition may still cover the button, and the button may be gone when it ends, hence
        // the second look before the tap.
        game_.RunUntil([] { return !TransitionScene::isRunning(); });
        if (skip.activeSelf()) game_.Tap(skip);
    }
    game_.Step();
    return question();
}

CardSprite& TablePlayer::SpriteOf(GxCard card) const {
    return *input().tefuda->GetCards(card).at(0);
}

void TablePlayer::Choose(CardSet cards) {
    for (const GxCard card : cards) {
        if (input().selection().contains(card)) continue;
        // Looks the sprite up again at each check, as the game runs on between them.
        game_.RunUntil([&] { return game_.CanTap(SpriteOf(card)); });
        game_.Tap(SpriteOf(card));
    }
}

void TablePlayer::ChooseUntilShown(std::string_view button) {
    // Goes over a copy of the list, because each tap runs the game, which may change the original.
    for (const auto& card : CardInputs(input().cardInputs())) {
        // Lifts one selectable card after another until the button appears. If it shows with two
        // cards lifted, the third is not touched.
        if (game_.IsShown(button)) break;
        if (card->selectable()) Choose(card->card());
    }
    game_.Tap(button);
}

void TablePlayer::AnswerTurn() {
    // Clears what is already selected, so that only the cards of the chosen move are lifted.
    if (game_.IsShown("Turn/Cancel")) game_.Tap("Turn/Cancel");
    const GxMove move = control().playerInfos().front()->ai()->getAction();
    if (move.action == GxAction::MELD) Choose(move.meld.cards);
    game_.Tap(move.action == GxAction::MELD ? "Turn/Dasu" : "Turn/Pass");
}

void TablePlayer::Answer() {
    switch (question()) {
        case Question::None: throw std::logic_error("the table asks nothing");
        case Question::Turn: AnswerTurn(); break;
        case Question::Swap: ChooseUntilShown("Swap/Koukan"); break;
        case Question::Watashi: ChooseUntilShown("Watashi/Watasu"); break;
        case Question::Suteru: ChooseUntilShown("Watashi/Suteru"); break;
        case Question::Kakumei: game_.Tap("Kakumei/Yes"); break;
        case Question::Bomber:
            // The reply is fixed: always the number 5, then the confirmation.
            game_.Tap("BomberPanel/Number5");
            game_.Tap("Bomber/Suteru");
            break;
    }
}

void TablePlayer::PlayRound() {
    while (WaitForQuestion() != Question::None) Answer();
}

void TablePlayer::WinRound() {
    // Questions that come before the human's turn, such as a swap, are answered as usual.
    for (Question asked = WaitForQuestion(); asked != Question::None; asked = WaitForQuestion()) {
        if (asked == Question::Turn) {
            control().DebugWin();
        } else {
            Answer();
        }
    }
}

std::string TablePlayer::HandMismatch() const {
    std::string differences;
    for (const auto& view : control().playerViews()) {
        const GxPlayer& seat = *view->playerInfo()->gxPlayer();
        CardList shown;
        for (const auto& sprite : view->tefuda->cards()) {
            // The user's cards count when face up, those of the other seats when face down. A card
            // lying the wrong way is left out and so shows up as a difference.
            if (sprite->activeInHierarchy() && sprite->reverse() != view->isUser) shown.push_back(sprite->card());
        }
        std::ranges::sort(shown);
        // The second test catches surplus sprites, hidden or turned the wrong way, when the
        // remaining ones match the hand.
        if (shown == seat.hand() && shown.size() == view->tefuda->cards().size()) continue;
        differences += fmt::format("seat {} shows {} for {}; ", seat.id, GxCard::ArrayToString(shown),
                                   GxCard::ArrayToString(seat.hand()));
    }
    return differences;
}

}  // namespace gorvex::test
