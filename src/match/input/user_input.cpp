// The requests and their answers.
#include "match/input/user_input.h"

#include "engine/gx_player.h"
#include "match/input/provider_action.h"
#include "match/input/provider_cards.h"
#include "match/input/provider_dialogs.h"
#include "match/input/user_input_drag.h"
#include "platform/scene/input.h"

namespace gorvex {

void UserInput::Wake() {
    drag_ = Get<UserInputDrag>();
    providerIdle_ = Get<UserInputProviderIdle>();
    providerAction_ = Get<UserInputProviderAction>();
    providerSwap_ = Get<UserInputProviderSwap>();
    providerWatashi_ = Get<UserInputProviderWatashi>();
    providerKakumei_ = Get<UserInputProviderKakumeiSentaku>();
    providerBomber_ = Get<UserInputProviderBomber>();
    // Set before the listeners are added, so a card or finger event finds a provider in place.
    provider_ = providerIdle_;

    tefuda->onAdd.Add(*this, [this](CardSprite& sprite) { OnAddCard(sprite); });
    tefuda->onRemove.Add(*this, [this](CardSprite& sprite) { OnRemoveCard(sprite); });

    Input& input = Input::current();
    input.onFingerDown.Add(*this, [this](const FingerEvent& finger) { OnFingerDown(finger); });
    input.onFingerUp.Add(*this, [this](const FingerEvent& finger) { OnFingerUp(finger); });
    input.onFingerMove.Add(*this, [this](const FingerEvent& finger) { OnFingerMove(finger); });
}

void UserInput::Init() {
    // The idle provider brightens the hand first, and only then does the flag let the finger in.
    SetProviderIdle();
    initialized = true;
}

void UserInput::SetProviderIdle() {
    // The selection is left alone here; only the brightness of the cards changes.
    Use(providerIdle_).UpdateCardsState();
}

bool UserInput::isWaitInput() const {
    return !IsCurrent<UserInputProviderIdle>();
}

void UserInput::StartInputAction(const GxGame& game, const GxPlayer& playerUser) {
    // Use switches the provider before the turn starts. An automatic pass finishes inside this
    // call, and its return to idle then comes last and holds.
    Use(providerAction_).StartInputAction(game, playerUser, BackToIdle());
}

void UserInput::StartSwapFugo(int num, const GxPlayer& playerUser) {
    Use(providerSwap_).StartSwapFugo(num, playerUser, BackToIdle());
}

void UserInput::StartSwapHinmin(int num, const GxPlayer& playerUser, bool swapWithoutJk, Action onFinish) {
    CardSet rest = swapWithoutJk ? playerUser.handSet().naturals() : playerUser.handSet();
    CardSet fixed;
    CardSet weakestGroup;
    // Takes whole groups of one number from the strong end until num is reached. With num 2, one
    // card of the top number and three of the next, fixed ends with four cards and weakestGroup
    // holds the three. The check on rest stops a hand with fewer than num cards, which is then
    // fixed entirely.
    while (fixed.size() < num && !rest.empty()) {
        weakestGroup = rest & CardSet::Of(rest.back().number());
        fixed |= weakestGroup;
        rest -= weakestGroup;
    }
    // Only a group that overshoots leaves a choice. In the example one card is fixed and the other
    // is picked from three; an exact fit leaves nothing to choose.
    const CardSet choosable = fixed.size() > num ? weakestGroup : CardSet{};

    // onFinish runs while the swap is still the current provider, so isWaitInput is still true in
    // it. A request opened from there would be replaced by idle.
    Use(providerSwap_).StartSwap(num, fixed - choosable, choosable, [this, onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
        SetProviderIdle();
    });
}

void UserInput::StartSwapHinminWithoutResult(const CardList& cards) {
    Use(providerSwap_).StartSwapHinminWithoutResult(cards, BackToIdle());
}

void UserInput::StartWatasu(int num, bool manual) {
    Use(providerWatashi_).StartWatasu(num, manual, BackToIdle());
}

void UserInput::StartSuteru(int num, bool manual) {
    Use(providerWatashi_).StartSuteru(num, manual, BackToIdle());
}

void UserInput::StartBomber(int num) {
    Use(providerBomber_).StartBomber(num, BackToIdle());
}

void UserInput::StartKakumeiSentaku() {
    Use(providerKakumei_).StartKakumeiSentaku(BackToIdle());
}

GxMove UserInput::GetAction() const {
    return providerAction_->GetAction();
}

std::optional<CardList> UserInput::ClearResult(GxGetCardsType type) {
    // Both swap types share one provider, and every type not listed is read from the pass and
    // discard provider. Reading takes the answer out, so a second call gives nullopt.
    switch (type) {
        case GxGetCardsType::SWAP:
        case GxGetCardsType::SWAP_HINMIN: return providerSwap_->ClearCards();
        case GxGetCardsType::_12BOMBER: return providerBomber_->ClearCards();
        default: return providerWatashi_->ClearCards();
    }
}

UserInput::KakumeiSentaku UserInput::kaumeiSentaku() const {
    return providerKakumei_->kaumeiSentaku;
}

void UserInput::SetKaumeiSentaku(KakumeiSentaku answer) {
    // This is the same field that the dialog writes, so the later write wins.
    providerKakumei_->kaumeiSentaku = answer;
}

}  // namespace gorvex
