// The requests that a dialog answers, while the hand is dark.
#pragma once

#include "match/dialogs/dialog_bomber_sentaku.h"
#include "match/dialogs/dialog_infomation.h"
#include "match/input/user_input.h"

namespace gorvex {

// Keeps the cards named in the dialog until they are collected; the hand's selection plays no
// part.
class UserInputProviderBomber : public UserInput::IProvider {
public:
    void StartBomber(int num, Action onFinish);
    // Empties the store, so a second call returns nullopt.
    std::optional<CardList> ClearCards() { return std::exchange(bomberResult_, std::nullopt); }

    // The empty set dims the whole hand.
    void UpdateCardsState() override { userInput().SetSelectable({}); }

    Ref<DialogBomberSentaku> dialog;

private:
    std::optional<CardList> bomberResult_;
};

class UserInputProviderKakumeiSentaku : public UserInput::IProvider {
public:
    void StartKakumeiSentaku(Action onFinish);

    void UpdateCardsState() override { userInput().SetSelectable({}); }

    Ref<DialogKakumeiSentaku> dialog;
    // Thinking means no answer yet. The value stays until the dialog or
    // UserInput::SetKaumeiSentaku overwrites it.
    UserInput::KakumeiSentaku kaumeiSentaku = UserInput::KakumeiSentaku::Thinking;
};

}  // namespace gorvex
