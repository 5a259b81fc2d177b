// One play: a single card, a set of one number or a sequence. It is a 16-byte value; equal plays compare equal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/card_set.h"
#include "engine/inline_list.h"

namespace gorvex {

class GxMeld {
public:
    // Sets of three and four are PAIR too.
    enum class Type : int8_t { SINGLE, PAIR, SEQ };

    struct JkEntry {
        GxCard joker;
        GxCard card;
    };
    using JkMap = InlineList<JkEntry, 2>;

    CardSet cards;
    Type type = Type::SINGLE;
    // What the jokers of a sequence stand for, in the order in which they were added.
    std::optional<JkMap> jkMap;

    int size() const { return cards.size(); }
    int getJkNum() const { return cards.jokers().size(); }

    void clear() { *this = {}; }
    void addCard(GxCard card) { cards |= card; }
    // Takes the other play's cards and jokers' meanings, but not its type.
    void AddFrom(const GxMeld& other);
    void addJkMap(GxCard joker, GxCard card);

    GxCard JkToCard(GxCard card) const;
    // The cards with each joker of a sequence replaced by the card that it stands for.
    CardSet MappedCards() const;

    // The number of a single or a set; the lowest of a sequence, or its highest when reversed.
    GxCard::Number getNumber(bool reverse) const {
        return type == Type::SEQ ? SequenceEnd(reverse) : cards.front().number();
    }
    bool containsNumber(GxCard::Number number, bool jkMapping) const {
        return (jkMapping && jkMap ? cards | MappedCards() : cards).intersects(CardSet::Of(number));
    }
    // A real card has the number and so does every other card; with jkMapping, jokers may fill in.
    bool CheckNumAll(GxCard::Number number, bool jkMapping) const;

    // The same cards in id order.
    bool equalCards(const CardList& others) const;
    bool equalCards(CardSet others) const { return cards == others; }
    bool operator==(const GxMeld& other) const;

    void read(BinaryReader& reader);
    void write(BinaryWriter& writer) const;
    // "GxMeld: PAIR: S03,H03,"
    std::string ToString() const;

private:
    GxCard::Number SequenceEnd(bool highest) const;
};

using MeldList = std::vector<GxMeld>;

std::string_view ToString(GxMeld::Type type);

}  // namespace gorvex
