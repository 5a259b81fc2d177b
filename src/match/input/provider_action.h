// The hand on the human's turn, and while no decision is pending.
#pragma once

#include "match/input/user_input.h"

namespace gorvex {

// Any card may be chosen ahead of the turn.
class UserInputProviderIdle : public UserInput::IProvider {
public:
    void UpdateCardsState() override { userInput().SetSelectable(userInput().hand()); }
};

// Only cards of a legal play stay bright, the choice narrows with every card, and the cards that every remaining play
// needs are chosen for the player. It is enabled during a turn.
class UserInputProviderAction : public UserInput::IProvider {
public:
    void StartInputAction(const GxGame& game, const GxPlayer& playerUser, Action onFinish);
    const GxMove& GetAction() const { return result_; }
    bool passable() const { return passable_; }

    void UpdateButtons() override;
    bool CanDasu() const override { return SelectedMeld() != nullptr; }
    void UpdateCardsState() override;
    void OnDrop() override { OnDasu(); }

    void OnDasu();
    void OnPass();
    void OnCancel();

    Ref<Node> buttonDasu;
    Ref<Node> buttonPass;
    Ref<Node> buttonCancel;

private:
    void Wake() override { SetEnabled(false); }
    const GxMeld* SelectedMeld() const;
    void Finish(GxMove move);

    Action onFinish_;
    GxMove result_;
    MeldList meldsSelectable_;
    CardSet cardsSelectableSet_;
    bool passable_ = false;
};

}  // namespace gorvex
