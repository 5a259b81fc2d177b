// Plays the human's side of a match by taps, as the seat's computer player would.
//
//     game.Open("GamePrime");
//     TablePlayer player(game);
//     player.WinRound();
//     game.Tap("RoundResult/Gacha");  // or Next, Retry, Title
#pragma once

#include "match/control/game_control.h"
#include "support/game/game_driver.h"

namespace gorvex::test {

class TablePlayer {
public:
    enum class Question { None, Turn, Swap, Watashi, Suteru, Bomber, Kakumei };

    explicit TablePlayer(GameDriver& game) : game_(game) {}

    // Of the match screen that is open now.
    GameControl& control() const;
    UserInput& input() const { return *control().table.userInput; }
    // What the table waits for, once its animations have ended.
    Question question() const;
    bool isResultShown() const;

    // Runs on to the next question; None when the result panel came first.
    Question WaitForQuestion();
    void Answer();
    // Taps those of the cards that are not lifted yet.
    void Choose(CardSet cards);
    CardSprite& SpriteOf(GxCard card) const;

    // Both end with the result panel ready for a tap. The skip button is used when it shows.
    void PlayRound();
    // By the forced win, at the human's first turn. Only a debug build can resume such a round.
    void WinRound();

    // Empty when every hand shows exactly the cards that the engine has in it; else what differs.
    std::string HandMismatch() const;

    bool usesSkip = true;

private:
    void AnswerTurn();
    void ChooseUntilShown(std::string_view button);

    GameDriver& game_;
};

}  // namespace gorvex::test
