/*
 * Answers a seat's questions at random and draws random rules. All chance comes from the caller's
 * Dice, so the same seed and position give the same answers. Moves are drawn from the player's
 * melds after the game has filtered them, cards from a pool that shrinks with each pick.
 */
#include "selfplay/random_seat.h"

namespace gorvex {
namespace {

GxCard AnyOf(CardSet cards, Dice& dice) {
    return *std::next(cards.begin(), dice.Below(cards.size()));
}

bool MayGiveFewer(const GxRuleNew& rule, GxGetCardsType type) {
    return type == GxGetCardsType::_12BOMBER || (type == GxGetCardsType::_7WATASHI && rule.watashiNumManual) ||
           (type == GxGetCardsType::_10SUTE && rule.suteNumManual);
}

}  // namespace

// SplitMix64, whose first values are well mixed even from neighbouring seeds.
int Dice::Below(size_t count) {
    uint64_t value = state_ += 0x9E3779B97F4A7C15;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
    // Scales the upper 32 bits to the range without a division: 0x80000000 with count 5 gives 2. A
    // count of 0 also gives 0, so AnyOf needs a non-empty set.
    return static_cast<int>(((value >> 32) * count) >> 32);
}

GxMove RandomSeat::ChooseMove(const GxGame& game, const GxPlayer& player, Dice& dice) {
    const MeldList& melds = player.GetMelds();
    // On an empty field every play is legal, and copying them would cost more than choosing.
    if (game.field.empty() && !melds.empty()) return GxMove::Play(melds[dice.Below(melds.size())]);
    legal_ = melds;
    game.filterMeld(legal_);
    return legal_.empty() ? GxMove::Pass() : GxMove::Play(legal_[dice.Below(legal_.size())]);
}

CardList RandomSeat::ChooseCards(const GxGame& game, const GxPlayer& player, int num, GxGetCardsType type, Dice& dice) {
    CardList cards;
    CardSet pool = player.handSet();
    if (type == GxGetCardsType::SWAP_HINMIN) {
        for (const GxCard strongest : game.getCardsHinmin(player, num)) {
            // The game fixes the rank and chance only the suit; taking the card out of the pool
            // keeps a pair from naming one card twice.
            cards.push_back(AnyOf(pool & CardSet::Of(strongest.number()), dice));
            pool -= cards.back();
        }
        return cards;
    }

    if (type == GxGetCardsType::_12BOMBER) pool = CardSet::Of(GxCard::Suit::SPADE) | GxCard::JK1;
    // With num 2, a question that allows fewer gets 0, 1 or 2 cards.
    for (int left = MayGiveFewer(game.rule(), type) ? dice.Below(num + 1) : num; left > 0; --left) {
        cards.push_back(AnyOf(pool, dice));
        pool -= cards.back();
    }
    return cards;
}

GxRuleNew RandomRule(Dice& dice) {
    GxRuleNew rule;
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        field.set(rule, field.firstValue + dice.Below(field.valueNames.size()));
    }
    return rule;
}

}  // namespace gorvex
