// A developer's switches for the match. Unless this is a debug build and the component is enabled, they are cleared
// when it wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/gx_game.h"
#include "platform/core/chance.h"
#include "platform/scene/component.h"

namespace gorvex {

class GameControlDebug : public Component {
public:
    template <class Enum>
    static Enum GetRandomEnum(Enum first, Enum last) {
        return static_cast<Enum>(Chance::Range(static_cast<int>(first), static_cast<int>(last) + 1));
    }
    static std::vector<bool> CreateRandomBoolArray(int length);

    void SetRuleRandom();
    // Makes a freshly prepared table look as if a round had been played on it.
    void SetGxGame2R(GxGame& game) const;
    // Replaces the hands that have just been dealt.
    void SetDealCards(GxGame& game) const;
    // Whether the computer plays the human's seat.
    bool isAutoPlay() const;

    bool forceWin = false;  // the next seat that is asked plays its whole hand
    bool deal = false;
    std::vector<std::string> dealCards;  // card names by seat id
    bool dealAll = false;                // the other cards are dealt too
    bool repeate = false;                // development runs: the last seed is used again
    bool forceTenpen = false;
    bool changeRule = false;  // development runs: new rounds use rule
    GxRuleNew rule;
    std::string resumeData;  // base64 of a log to start from
    std::string saveDataVersion;
    bool start2R = false;
    GxRank userRankZenkai = GxRank::NONE;
    bool testAi = false;
    bool agingTest = false;  // testAi without the result panel; development runs also draw the rules at random

private:
    void Wake() override;
};

}  // namespace gorvex
