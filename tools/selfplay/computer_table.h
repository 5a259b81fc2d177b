// A table with computer players in all seats.
#pragma once

#include <array>
#include <string>

#include "engine/gx_ai.h"
#include "engine/gx_game.h"

namespace gorvex {

class ComputerTable : public GxEventListener {
public:
    // By seat id.
    std::array<GxAI::Type, GxRuleNew::maxPlayerNum> styles{};
    std::array<bool, GxRuleNew::maxPlayerNum> handicaps{};
    GxGame game;

    void StartRound(const GxRuleNew& rule, int32_t seed, bool isOverHand = true);
    // Takes over a round from its log.
    bool Resume(ByteSpan resumeData, std::string_view version = GxGameResumeManager::newestVersion);
    void FinishRound();
    // Has the table itself play out the round, as the skip button does.
    void SkipRound();

    // "GORVEX=2 FUGO=1 HINMIN=3 DAIHINMIN=0"
    std::string RanksText() const;

    GxMove getAction(int actionId, GxPlayer& player) override;
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override;
    int32_t getRandomSeed() override { return game.random.seed(); }
    bool GetHandicap(GxPlayer& player) override { return handicaps.at(player.id); }

private:
    void SeatPlayers();

    std::array<GxAI, GxRuleNew::maxPlayerNum> ais_;
};

}  // namespace gorvex
