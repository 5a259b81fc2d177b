// One seat of the table: its hand, its rank in this round, and every play that the hand can form.
#pragma once

#include <concepts>
#include <map>
#include <string>
#include <variant>

#include "engine/gx_enums.h"
#include "engine/gx_meld.h"

namespace gorvex {

class GxRuleNew;

class GxPlayer {
public:
    static constexpr int userId = 0;

    explicit GxPlayer(int id) : id(id) {}

    // Empties the hand for a new round. The rule set must outlive the seat.
    void init(const GxRuleNew& rule);

    bool isAlive() const { return rank == GxRank::NONE; }

    // In id order, except between AddHandNotSort and SortHand.
    const CardList& hand() const { return hand_; }
    CardSet handSet() const { return handSet_; }
    int HandCount() const { return static_cast<int>(hand_.size()); }
    bool HasHand(CardSet cards) const { return handSet_.contains(cards); }
    GxCard GetHand(int index) const { return hand_.at(index); }
    CardList CopyHand() const { return hand_; }
    void ForEachHand(std::invocable<GxCard> auto action) const {
        for (const GxCard card : hand_) action(card);
    }

    // A card or a list of cards serves as a set.
    void AddHand(CardSet cards);
    void AddHandNotSort(GxCard card);
    void SortHand();
    void RemoveHand(CardSet cards);
    void RemoveHand(std::predicate<GxCard> auto isRemoved) {
        CardSet removed;
        for (const GxCard card : hand_) {
            if (isRemoved(card)) removed |= card;
        }
        RemoveHand(removed);
    }
    void ClearHand() { RemoveHand(handSet_); }

    // Every play of the hand, whatever lies on the field, in the fixed order that the computer players' choices
    // follow. The list is rebuilt by the first call after a change of the hand: copy the plays that you keep.
    const MeldList& GetMelds() const;

    std::map<std::string, std::variant<int, std::string>> ToJsonObj() const;

    int id;
    GxRank rank = GxRank::NONE;

private:
    CardList hand_;
    CardSet handSet_;
    const GxRuleNew* rule_ = nullptr;
    mutable MeldList meldsHand_;
    mutable bool isChangeHand_ = false;
};

// The seat that holds each rank, first place first.
using RankMap = std::map<GxRank, GxPlayer*>;

}  // namespace gorvex
