// Lists every play that a hand can form. Each way of using a joker is a play of its own, and the order is part of the
// game: the computer players take the first of equally good plays.
#pragma once

#include "engine/gx_meld.h"

namespace gorvex {

class MeldLister {
public:
    // seqCount is the shortest sequence; below 2 there are none, and no emperors either.
    MeldLister(CardSet hand, int seqCount, bool emperor, MeldList& melds)
        : hand_(hand), seqCount_(seqCount), emperor_(emperor), melds_(melds) {}

    // Replaces the content of the list.
    void updateMeldsHand();

private:
    // A sequence under construction. Its jokers stand for cards of the first card's suit.
    struct Run {
        Run Above(GxCard card) const;
        Run Below(GxCard joker) const;
        void Add(GxCard card, GxCard::Number number);
        int size() const { return static_cast<int>(high) - static_cast<int>(low) + 1; }

        GxMeld meld;
        GxCard::Suit suit;
        GxCard::Number low;
        GxCard::Number high;
    };

    void addMeldPair(CardSet cards, CardSet joiners);
    void addMeldSequence(const Run& run);
    void addMeldSequenceJk(const Run& run);
    void addMeldEmperor(const Run& run);
    void addMeldEmperorJk(const Run& run);
    static GxMeld SetJkMapEmperor(GxMeld meld);

    CardSet FreeJokers(const Run& run) const { return hand_.jokers() - run.meld.cards; }

    CardSet hand_;
    int seqCount_;
    bool emperor_;
    MeldList& melds_;
};

}  // namespace gorvex
