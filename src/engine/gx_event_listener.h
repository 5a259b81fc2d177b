// The table's only channel to its host. Every call comes from inside GxGame::process, init or Skip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gx_enums.h"
#include "engine/gx_meld.h"

namespace gorvex {

class GxPlayer;

// A seat's answer on its turn. The default says that the seat is not ready.
struct GxMove {
    static GxMove Pass() { return {.action = GxAction::PASS}; }
    static GxMove Play(const GxMeld& meld) { return {.action = GxAction::MELD, .meld = meld}; }
    // The whole hand as one play, legal or not. Only debug builds answer it, and only they replay it.
    static GxMove ForcedWin(CardSet hand) { return Play({.cards = hand, .type = GxMeld::Type::SEQ}); }

    // The play's text, or "null" when the move has none.
    std::string MeldText() const { return action == GxAction::MELD ? meld.ToString() : "null"; }
    bool operator==(const GxMove&) const = default;

    GxAction action = GxAction::THINKING;
    GxMeld meld;
    bool doKakumei = true;  // heeded only under the rule kakumeiConfirm
};

// What a 12-bomber took from one seat.
struct GxBombedHand {
    GxPlayer* player;
    CardList cards;
};

class GxEventListener {
public:
    virtual ~GxEventListener() = default;

    // The table's state already shows the event.
    virtual void onEvent(GxEventId /*id*/) {}
    // The seat has its rank and an empty hand.
    virtual void onFinish(GxPlayer& /*player*/) {}

    // The table applies answers as they are given: check them with GxGame::IsLegal. A seat that answers THINKING, or
    // no list, is asked again at the next step.
    virtual GxMove getAction(int actionId, GxPlayer& player) = 0;
    // An exchange takes exactly num cards, an effect at most num. A 12-bomber's cards only name numbers.
    virtual std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) = 0;
    virtual int32_t getRandomSeed() = 0;
    // Asked at each deal for every seat but the user's. True trades its best card for a random one of the user's.
    virtual bool GetHandicap(GxPlayer& /*player*/) { return false; }

    // player1 is the richer seat and cards1 its gift.
    virtual void OnSwap(GxPlayer& /*player1*/, GxPlayer& /*player2*/, const CardList& /*cards1*/,
                        const CardList& /*cards2*/) {}
    // A 7-pass, or one half of the two-step exchange.
    virtual void OnWatashi(GxPlayer& /*playerFrom*/, GxPlayer& /*playerTo*/, const CardList& /*cards*/) {}
    virtual void OnSute(GxPlayer& /*player*/, const CardList& /*cards*/) {}
    // The seats that lost cards come in turn order from the bomber.
    virtual void OnBomber(const std::vector<GxCard::Number>& /*numbers*/, const std::vector<GxBombedHand>& /*dic*/) {}
    // The hands are dealt. A host that wants fixed hands replaces them, and GxGame::cardsAll, here.
    virtual void OnDeal() {}
    // Asked in debug builds only. True forces the cataclysm.
    virtual bool IsDebugTenpen() { return false; }
    virtual void OnSekigae() {}
};

}  // namespace gorvex
