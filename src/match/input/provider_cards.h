// The requests that are answered with a number of hand cards. Each provider is enabled while its request is open.
#pragma once

#include "match/dialogs/dialog_infomation.h"
#include "match/input/user_input.h"

namespace gorvex {

// The gift of the exchange at the start of a round.
class UserInputProviderSwap : public UserInput::IProvider {
public:
    // cardsFix must go; the rest is chosen from cardsChoose.
    void StartSwap(int num, CardSet cardsFix, CardSet cardsChoose, Action onFinish, bool withoutResult = false);
    void StartSwapFugo(int num, const GxPlayer& playerUser, Action onFinish);
    // Only shows the gift, until the player lets it go.
    void StartSwapHinminWithoutResult(const CardList& cards, Action onFinish);
    std::optional<CardList> ClearCards() { return std::exchange(swapResult_, std::nullopt); }

    void UpdateButtons() override;
    bool CanDasu() const override { return userInput().GetSelectedNum() == swapNum_; }
    void UpdateCardsState() override;
    void OnDrop() override;

    void OnKoukan();
    void OnCancel();

    Ref<DialogInfomation> dialogInfomation;
    Ref<Node> buttonKoukan;
    Ref<Node> buttonCancel;

private:
    void Wake() override { SetEnabled(false); }

    int swapNum_ = 0;
    Action onFinish_;
    std::optional<CardList> swapResult_;
    CardSet cardsFix_;
    CardSet cardsChoose_;
    bool withoutResult_ = false;
};

// The cards of a 7-pass or a 10-discard. In manual mode fewer will do, or none.
class UserInputProviderWatashi : public UserInput::IProvider {
public:
    void StartWatasu(int num, bool manual, Action onFinish);
    void StartSuteru(int num, bool manual, Action onFinish);
    std::optional<CardList> ClearCards() { return std::exchange(watashiResult_, std::nullopt); }

    void UpdateButtons() override;
    bool CanDasu() const override;
    void UpdateCardsState() override;
    void OnDrop() override;

    void OnWatasu();
    void OnSuteru() { OnWatasu(); }
    void OnPass();
    void OnCancel();

    Ref<DialogInfomation> dialogInfomation;
    Ref<Node> buttonWatasu;
    Ref<Node> buttonSuteru;
    Ref<Node> buttonPass;
    Ref<Node> buttonCancel;

private:
    void Wake() override { SetEnabled(false); }
    void Begin(int num, bool manual, const Ref<Node>& buttonExecute, Action onFinish);
    void Finish(CardList cards);

    int watashiNum_ = 0;
    bool isManual_ = false;
    Ref<Node> buttonExecute_;
    Action onFinish_;
    std::optional<CardList> watashiResult_;
};

}  // namespace gorvex
