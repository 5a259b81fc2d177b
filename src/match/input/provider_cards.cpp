/*
 * Runs the requests that take a number of cards from the hand: the swap, and the pass or discard.
 * A start method records the count and the callback, adjusts the selection and opens the dialog.
 * The selection then decides which cards stay bright and which buttons show. The end of a request
 * stores the answer before the callback runs, so the host can collect it from there on.
 */
#include "match/input/provider_cards.h"

#include "engine/gx_player.h"

namespace gorvex {
namespace {

// At most num cards: the chosen ones, and then the weakest of the spare ones.
CardList Completed(CardSet chosen, CardSet spare, int num) {
    // The chosen cards come first, so the cut drops spare ones before them. With num 3, one chosen
    // card and five others, the list grows to six and keeps the chosen card and the first two
    // spares.
    CardList cards = chosen.ToList();
    for (const GxCard card : spare - chosen) cards.push_back(card);
    if (std::ssize(cards) > num) cards.resize(num);
    return cards;
}

}  // namespace

void UserInputProviderSwap::StartSwap(int num, CardSet cardsFix, CardSet cardsChoose, Action onFinish,
                                      bool withoutResult) {
    SetEnabled(true);
    withoutResult_ = withoutResult;
    onFinish_ = std::move(onFinish);
    // An answer that nobody collected must not pass for the answer to this request.
    swapResult_.reset();
    swapNum_ = num;
    cardsFix_ = cardsFix;
    cardsChoose_ = cardsChoose;

    UserInput& input = userInput();
    for (const auto& card : input.cardInputs()) card->SetForceFocus(cardsFix.contains(card->card()));
    // A selection made ahead of the request is dropped whole if it is too large or holds a card
    // that may not be given.
    if (input.GetSelectedNum() > num || !(cardsFix | cardsChoose).contains(input.selection())) input.UnfocusAll();
    input.Refresh();
    // A negative count tells the dialog that there is nothing to choose: two fixed cards alone
    // give -2.
    dialogInfomation->OpenSwap(cardsChoose.empty() ? -num : num);
}

void UserInputProviderSwap::StartSwapFugo(int num, const GxPlayer& playerUser, Action onFinish) {
    StartSwap(num, {}, playerUser.handSet(), std::move(onFinish));
}

void UserInputProviderSwap::StartSwapHinminWithoutResult(const CardList& cards, Action onFinish) {
    // All cards are fixed and none can be chosen. The last argument keeps swapResult_ empty, so
    // ClearCards has nothing to hand out.
    StartSwap(static_cast<int>(cards.size()), cards, {}, std::move(onFinish), true);
}

void UserInputProviderSwap::UpdateCardsState() {
    const CardSet selected = userInput().selection();
    // At the full count no further card can be added. Above it only the fixed cards stay bright,
    // and below it the choosable ones do as well.
    if (selected.size() == swapNum_) {
        userInput().SetSelectable(selected);
    } else {
        userInput().SetSelectable(selected.size() > swapNum_ ? cardsFix_ : cardsFix_ | cardsChoose_);
    }
}

void UserInputProviderSwap::UpdateButtons() {
    // Cancel shows only when the selection goes beyond the fixed cards, as those alone leave
    // nothing to take back.
    buttonCancel->SetActive(!cardsFix_.contains(userInput().selection()));
    buttonKoukan->SetActive(CanDasu());
}

void UserInputProviderSwap::OnDrop() {
    if (CanDasu()) OnKoukan();
}

void UserInputProviderSwap::OnKoukan() {
    if (!enabled()) return;
    if (!withoutResult_) swapResult_ = Completed(userInput().selection(), cardsChoose_, swapNum_);

    SetEnabled(false);
    dialogInfomation->Close();
    buttonCancel->SetActive(false);
    buttonKoukan->SetActive(false);
    // The hand is put back to plain before the callback, so the next provider does not inherit
    // forced or focused cards.
    for (const auto& card : userInput().cardInputs()) {
        card->SetSelectable(true);
        card->SetForceFocus(false);
        card->SetIsFocus(false);
    }
    if (const Action onFinish = std::exchange(onFinish_, {})) onFinish();
}

void UserInputProviderSwap::OnCancel() {
    if (enabled()) userInput().CancelSelection();
}

void UserInputProviderWatashi::Begin(int num, bool manual, const Ref<Node>& buttonExecute, Action onFinish) {
    SetEnabled(true);
    watashiNum_ = num;
    isManual_ = manual;
    buttonExecute_ = buttonExecute;
    // buttonExecute_ must be set before UpdateButtons runs, since it decides which of the two
    // submit buttons can appear.
    onFinish_ = std::move(onFinish);
}

void UserInputProviderWatashi::StartWatasu(int num, bool manual, Action onFinish) {
    Begin(num, manual, buttonWatasu, std::move(onFinish));
    if (userInput().GetSelectedNum() > num) {
        userInput().UnfocusAll();
        UpdateCardsState();
    }
    userInput().ResetPosition();
    UpdateButtons();
    dialogInfomation->OpenWatasu(num, manual);
}

void UserInputProviderWatashi::StartSuteru(int num, bool manual, Action onFinish) {
    Begin(num, manual, buttonSuteru, std::move(onFinish));
    userInput().ResetPosition();
    UpdateButtons();
    dialogInfomation->OpenSuteru(num, manual);
}

void UserInputProviderWatashi::UpdateCardsState() {
    UserInput& input = userInput();
    const CardSet selected = input.selection();
    // Below the count the whole hand is open, at the count only the chosen cards, and above it
    // none.
    if (selected.size() == watashiNum_) {
        input.SetSelectable(selected);
    } else {
        input.SetSelectable(selected.size() > watashiNum_ ? CardSet{} : input.hand());
    }
}

bool UserInputProviderWatashi::CanDasu() const {
    const int selected = userInput().GetSelectedNum();
    // With a count of 3, manual mode accepts one, two or three cards, and otherwise only three
    // will do.
    return selected > 0 && (isManual_ ? selected <= watashiNum_ : selected == watashiNum_);
}

void UserInputProviderWatashi::UpdateButtons() {
    const bool hasSelection = userInput().GetSelectedNum() > 0;
    buttonPass->SetActive(!hasSelection && isManual_);
    buttonCancel->SetActive(hasSelection);
    for (const auto& button : {buttonWatasu, buttonSuteru}) button->SetActive(button == buttonExecute_ && CanDasu());
}

void UserInputProviderWatashi::OnDrop() {
    // In manual mode there are no spare cards, so a short selection goes as it is. Otherwise the
    // hand fills it up to the count.
    Finish(Completed(userInput().selection(), isManual_ ? CardSet{} : userInput().hand(), watashiNum_));
}

void UserInputProviderWatashi::OnWatasu() {
    if (enabled()) OnDrop();
}

void UserInputProviderWatashi::OnPass() {
    // An empty list is an answer too: ClearCards returns it as a value, unlike the nullopt of an
    // open request.
    if (enabled()) Finish({});
}

void UserInputProviderWatashi::OnCancel() {
    if (enabled()) userInput().CancelSelection();
}

void UserInputProviderWatashi::Finish(CardList cards) {
    watashiResult_ = std::move(cards);
    SetEnabled(false);
    dialogInfomation->Close();
    for (const auto& button : {buttonPass, buttonCancel, buttonWatasu, buttonSuteru}) button->SetActive(false);
    if (const Action onFinish = std::exchange(onFinish_, {})) onFinish();
}

}  // namespace gorvex
