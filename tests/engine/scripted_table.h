// A table with fixed hands, played from a line of text, that tells what happened as a line of text.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/gx_game.h"

namespace gorvex::test {

// The default rules changed by words such as "shibari shibariMai=_2 kakumei=false".
GxRuleNew RuleOf(std::string_view words);
Bytes FromHex(std::string_view hex);
// "S05,S06,JK1=S07"
std::string TextOf(const GxMeld& meld);
std::string TextOf(const CardList& cards);

struct Setting {
    std::string_view rule;
    // One word a seat, in id order, which is also the turn order.
    std::string_view hands = "S01 C01 H01 D01";
    // The seats' ids by last round's rank, first place first; empty in a first round.
    std::vector<int> previous;
};

class ScriptedTable : public GxEventListener {
public:
    // Deals, and stops before the exchange. Seat 0 will lead.
    explicit ScriptedTable(const Setting& setting);

    // Gives one answer a word until the words run out: "-" for a pass or for no cards, else cards; "!" after a play
    // declines its revolution. A play's cards are put into the seat's hand first when it lacks them.
    // Returns the special events, who went out ("2:FUGO") and who is asked next ("next=1"), or "illegal".
    std::string Play(std::string_view answers);
    std::string Hands() const;

    void onEvent(GxEventId id) override;
    void onFinish(GxPlayer& player) override;
    GxMove getAction(int actionId, GxPlayer& player) override;
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override;
    int32_t getRandomSeed() override { return 0; }
    void OnDeal() override;

    GxGame game;

private:
    void StopWith(const std::string& word);

    std::deque<std::string> hands_;
    std::deque<std::string> answers_;
    std::vector<std::string> story_;
    bool isStopped_ = false;
};

}  // namespace gorvex::test
