/*
 * Finds the plays by starting from each card of the hand in turn and growing recursively. Groups
 * of one number grow only by cards that come later in the hand. Sequences and emperors are carried
 * in a Run that grows upward first, by real cards or jokers, and then downward, by jokers alone.
 * That fixed order reaches each run by a single path from its lowest real card. The hand stays
 * unchanged, and plays are appended to the shared list as they are found.
 */
#include "engine/meld_lister.h"

#include <algorithm>

namespace gorvex {
namespace {

constexpr int emperorSize = GxCard::suitCount;
constexpr int shortestSequence = 2;

}  // namespace

void MeldLister::Run::Add(GxCard card, GxCard::Number number) {
    meld.addCard(card);
    // In an emperor this suit is provisional; SetJkMapEmperor replaces it once the four cards are
    // together.
    if (card.isJK()) meld.addJkMap(card, *GxCard::GetCard(suit, number));
}

MeldLister::Run MeldLister::Run::Above(GxCard card) const {
    Run longer = *this;
    longer.high = high + 1;
    longer.Add(card, longer.high);
    return longer;
}

MeldLister::Run MeldLister::Run::Below(GxCard joker) const {
    Run longer = *this;
    longer.low = low - 1;
    longer.Add(joker, longer.low);
    return longer;
}

void MeldLister::updateMeldsHand() {
    melds_.clear();
    CardSet later = hand_;
    for (const GxCard card : hand_) {
        later -= card;
        melds_.push_back({.cards = card});
        const CardSet joiners = later & (CardSet::Of(card.number()) | CardSet::Jokers());
        if (!joiners.empty()) addMeldPair(card, joiners);
        // A joker starts no run: one with a joker at the bottom is built downward from its lowest
        // real card.
        if (seqCount_ < shortestSequence || card.isJK()) continue;

        // Most cards start no sequence, which is cheaper to see here than to find out by searching.
        const CardSet followers = emperor_ ? later : later & CardSet::Of(card.suit());
        if (later.jokers().empty() && !followers.intersects(CardSet::Of(card.number() + 1))) continue;

        const Run run{{.cards = card, .type = GxMeld::Type::SEQ}, card.suit(), card.number(), card.number()};
        addMeldSequence(run);
        addMeldSequenceJk(run);
        if (!emperor_) continue;
        addMeldEmperor(run);
        addMeldEmperorJk(run);
    }
}

void MeldLister::addMeldPair(CardSet cards, CardSet joiners) {
    CardSet later = joiners;
    // For card A with joiners B and C this lists AB, ABC and AC; shrinking the later set keeps the
    // same group from coming up twice.
    for (const GxCard card : joiners) {
        later -= card;
        melds_.push_back({.cards = cards | card, .type = GxMeld::Type::PAIR});
        addMeldPair(cards | card, later);
    }
}

void MeldLister::addMeldSequence(const Run& run) {
    // A sequence never wraps from the 2 to the 3.
    if (run.high == GxCard::Number::_02) return;
    const CardSet next = hand_ & CardSet::Of(run.high + 1) & CardSet::Of(run.suit);
    for (const GxCard card : next | FreeJokers(run)) {
        const Run longer = run.Above(card);
        // A run too short to list is still extended: with seqCount_ at 3, two cards are passed
        // over but lead on to the third.
        if (longer.size() >= seqCount_) melds_.push_back(longer.meld);
        addMeldSequence(longer);
        addMeldSequenceJk(longer);
    }
}

void MeldLister::addMeldSequenceJk(const Run& run) {
    if (run.low == GxCard::Number::_03) return;
    for (const GxCard joker : FreeJokers(run)) {
        const Run longer = run.Below(joker);
        if (longer.size() >= seqCount_) melds_.push_back(longer.meld);
        addMeldSequenceJk(longer);
    }
}

void MeldLister::addMeldEmperor(const Run& run) {
    if (run.high == GxCard::Number::_02) return;
    // Each suit may occur only once in an emperor, so the suits already used are taken out.
    const CardSet next = (hand_ & CardSet::Of(run.high + 1)) - run.meld.cards.WholeSuits();
    for (const GxCard card : next | FreeJokers(run)) {
        const Run longer = run.Above(card);
        if (longer.size() == emperorSize) {
            melds_.push_back(SetJkMapEmperor(longer.meld));
        } else {
            addMeldEmperor(longer);
            addMeldEmperorJk(longer);
        }
    }
}

void MeldLister::addMeldEmperorJk(const Run& run) {
    if (run.low == GxCard::Number::_03) return;
    for (const GxCard joker : FreeJokers(run)) {
        const Run longer = run.Below(joker);
        if (longer.size() == emperorSize) {
            melds_.push_back(SetJkMapEmperor(longer.meld));
        } else {
            addMeldEmperorJk(longer);
        }
    }
}

// The jokers take the missing suits, in suit order.
GxMeld MeldLister::SetJkMapEmperor(GxMeld meld) {
    CardSet taken = meld.cards.WholeSuits();
    // Two real cards and two jokers leave two suits free; marking the first joker's suit as taken
    // leaves the other for the second. Each joker keeps the number that Run::Add gave it.
    for (const GxCard joker : meld.cards.jokers()) {
        const GxCard card = (CardSet::Of(meld.JkToCard(joker).number()) - taken).front();
        meld.addJkMap(joker, card);
        taken |= CardSet::Of(card.suit());
    }
    return meld;
}

}  // namespace gorvex
