// A seat that picks any legal answer at random, and so reaches positions that no computer player would.
#pragma once

#include <cstdint>

#include "engine/gx_game.h"

namespace gorvex {

// A generator small enough to be seeded anew for every question.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}

    // From 0 to count - 1.
    int Below(size_t count);
    bool OneIn(int count) { return Below(count) == 0; }

private:
    uint64_t state_;
};

class RandomSeat {
public:
    // Passes only when it must.
    GxMove ChooseMove(const GxGame& game, const GxPlayer& player, Dice& dice);
    static CardList ChooseCards(const GxGame& game, const GxPlayer& player, int num, GxGetCardsType type, Dice& dice);

private:
    MeldList legal_;
};

// Any values of the options and switches.
GxRuleNew RandomRule(Dice& dice);

}  // namespace gorvex
