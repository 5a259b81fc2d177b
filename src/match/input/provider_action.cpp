/*
 * Turns the legal plays of one turn into bright cards, buttons and finally a move.
 * StartInputAction collects the plays, and each change of the selection is then measured against
 * that list. Playing, passing and the automatic pass all end in Finish, which stores the move,
 * empties the list and reports back.
 */
#include "match/input/provider_action.h"

#include <algorithm>

#include "engine/gx_game.h"
#include "kit/global_data.h"

namespace gorvex {

void UserInputProviderAction::StartInputAction(const GxGame& game, const GxPlayer& playerUser, Action onFinish) {
    SetEnabled(true);
    onFinish_ = std::move(onFinish);
    result_ = {};
    // On an empty field the pass button stays hidden.
    passable_ = !game.field.empty();

    meldsSelectable_ = playerUser.GetMelds();
    game.filterMeld(meldsSelectable_);
    cardsSelectableSet_ = {};
    for (const GxMeld& meld : meldsSelectable_) cardsSelectableSet_ |= meld.cards;

    // The automatic pass calls onFinish before this method returns.
    if (meldsSelectable_.empty() && GlobalData::instance().config.autoPass) {
        Finish(GxMove::Pass());
        return;
    }
    // Cards chosen ahead of the turn survive only if they form exactly one legal play.
    if (!CanDasu()) userInput().UnfocusAll();
    userInput().Refresh();
}

const GxMeld* UserInputProviderAction::SelectedMeld() const {
    // The match must be exact, as part of a play is not enough. The pointer leads into
    // meldsSelectable_ and is valid only until that list changes.
    const auto found = std::ranges::find(meldsSelectable_, userInput().selection(), &GxMeld::cards);
    return found == meldsSelectable_.end() ? nullptr : &*found;
}

void UserInputProviderAction::UpdateCardsState() {
    UserInput& input = userInput();
    const CardSet selected = input.selection();

    CardSet inAny;
    // It starts as the whole hand and shrinks with each play that holds the selection. With A
    // chosen and the plays AB and ABC, inAll becomes AB and inAny ABC, so B is chosen for the
    // player and C stays open.
    CardSet inAll = input.hand();
    for (const GxMeld& meld : meldsSelectable_) {
        if (!meld.cards.contains(selected)) continue;
        inAny |= meld.cards;
        inAll = inAll & meld.cards;
    }
    // Without this exit a lone legal play would be chosen before the player touched a card.
    if (selected.empty() || inAny.empty()) {
        input.SetSelectable(cardsSelectableSet_);
        return;
    }

    for (const auto& card : input.cardInputs()) {
        if ((inAll - selected).contains(card->card())) card->SetIsFocus(true);
    }
    input.SetSelectable(inAny);
}

void UserInputProviderAction::UpdateButtons() {
    const bool hasSelection = userInput().GetSelectedNum() > 0;
    buttonDasu->SetActive(hasSelection && CanDasu());
    buttonCancel->SetActive(hasSelection);
    buttonPass->SetActive(!hasSelection && passable_);
}

void UserInputProviderAction::OnDasu() {
    const GxMeld* meld = SelectedMeld();
    if (enabled() && meld) Finish(GxMove::Play(*meld));
}

void UserInputProviderAction::OnPass() {
    if (enabled()) Finish(GxMove::Pass());
}

void UserInputProviderAction::OnCancel() {
    if (enabled()) userInput().CancelSelection();
}

void UserInputProviderAction::Finish(GxMove move) {
    result_ = move;
    SetEnabled(false);
    for (const auto& button : {buttonDasu, buttonPass, buttonCancel}) button->SetActive(false);
    meldsSelectable_.clear();
    cardsSelectableSet_ = {};
    // onFinish_ is emptied before the call, so a callback that opens a new turn keeps its own
    // handler.
    if (const Action onFinish = std::exchange(onFinish_, {})) onFinish();
}

}  // namespace gorvex
