// The hub of the human's input. It turns the finger into a selection of hand cards, and leaves the meaning of that
// selection to the provider of the pending request. A host opens a request, waits while isWaitInput, and collects the
// answer. The providers and the drag sit on the same node.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/gx_event_listener.h"
#include "match/cards/card_input.h"
#include "match/cards/tefuda_view.h"
#include "platform/scene/collider.h"

namespace gorvex {

class GxGame;
class UserInputDrag;
class UserInputProviderAction;
class UserInputProviderBomber;
class UserInputProviderIdle;
class UserInputProviderKakumeiSentaku;
class UserInputProviderSwap;
class UserInputProviderWatashi;

using CardInputs = std::vector<Ref<CardInput>>;

class UserInput : public Component {
public:
    enum class KakumeiSentaku { Thinking, Yes, No };

    // The defaults suit a provider without buttons.
    class IProvider : public Component {
    public:
        virtual void UpdateButtons() {}
        // Whether the selection may be submitted now.
        virtual bool CanDasu() const { return false; }
        // Says which cards may be chosen next; it may also choose some.
        virtual void UpdateCardsState() = 0;
        // The selection was dragged up and let go.
        virtual void OnDrop() {}

    protected:
        UserInput& userInput() const { return *Get<UserInput>(); }
    };

    void Init();
    void SetProviderIdle();
    bool isWaitInput() const;
    template <class Provider>
    bool IsCurrent() const {
        return provider_.get() == Get<Provider>().get();
    }

    // The requests.
    void StartInputAction(const GxGame& game, const GxPlayer& playerUser);
    void StartSwapFugo(int num, const GxPlayer& playerUser);
    // The strongest cards must go; the player chooses only among those that tie for the last places.
    void StartSwapHinmin(int num, const GxPlayer& playerUser, bool swapWithoutJk, Action onFinish = {});
    void StartSwapHinminWithoutResult(const CardList& cards);
    void StartWatasu(int num, bool manual);
    void StartSuteru(int num, bool manual);
    void StartBomber(int num);
    void StartKakumeiSentaku();

    // The answers. A move stays until the next turn starts; cards are handed out once.
    GxMove GetAction() const;
    std::optional<CardList> ClearResult(GxGetCardsType type);
    KakumeiSentaku kaumeiSentaku() const;
    void SetKaumeiSentaku(KakumeiSentaku answer);

    // The selection.
    const CardInputs& cardInputs() const { return cardInputs_; }
    CardSet selection() const;
    int GetSelectedNum() const { return selection().size(); }
    CardList GetSelectedCards() const { return selection().ToList(); }
    void UnfocusAll();
    // Brightens the cards that may be chosen and dims the others.
    void SetSelectable(CardSet cards);
    CardSet hand() const;
    // Unfocuses every card, then shows what follows from that.
    void CancelSelection();
    void Refresh(const Ref<CardInput>& touched = nullptr);
    // The cards beside a focused cardInput make room for it.
    void ResetPosition(const Ref<CardInput>& cardInput = nullptr);

    static constexpr float focusOffsetXDefault = 20;
    float focusOffsetX = focusOffsetXDefault;
    AudioClipPtr seTouch;
    Ref<TefudaView> tefuda;
    bool initialized = false;  // the finger is ignored while it is false

private:
    void Wake() override;
    void OnAddCard(CardSprite& sprite);
    void OnRemoveCard(CardSprite& sprite);
    void OnFingerDown(const FingerEvent& finger);
    void OnFingerUp(const FingerEvent& finger);
    void OnFingerMove(const FingerEvent& finger);
    void OnDragFinish(bool dropped);

    template <class Provider>
    Provider& Use(const Ref<Provider>& provider) {
        provider_ = provider;
        return *provider;
    }
    Action BackToIdle() {
        return [this] { SetProviderIdle(); };
    }

    Ref<UserInputDrag> drag_;
    Ref<UserInputProviderIdle> providerIdle_;
    Ref<UserInputProviderAction> providerAction_;
    Ref<UserInputProviderSwap> providerSwap_;
    Ref<UserInputProviderWatashi> providerWatashi_;
    Ref<UserInputProviderKakumeiSentaku> providerKakumei_;
    Ref<UserInputProviderBomber> providerBomber_;
    Ref<IProvider> provider_;
    Ref<CardInput> cardLastHit_;
    CardInputs cardInputs_;
};

}  // namespace gorvex
