// A set of cards in one 64-bit word. It reads like a list that is always sorted by id, jokers last.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include "engine/gx_card.h"

namespace gorvex {

class CardSet {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GxCard;
        using difference_type = std::ptrdiff_t;
        using reference = GxCard;

        constexpr Iterator() = default;
        constexpr explicit Iterator(uint64_t rest) : rest_(rest) {}

        constexpr GxCard operator*() const { return GxCard(std::countr_zero(rest_)); }
        constexpr Iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        constexpr Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        constexpr bool operator==(const Iterator&) const = default;

    private:
        uint64_t rest_ = 0;
    };
    using value_type = GxCard;
    using const_iterator = Iterator;

    constexpr CardSet() = default;
    constexpr CardSet(GxCard card) : bits_(uint64_t{1} << card.id()) {}
    constexpr CardSet(std::initializer_list<GxCard> cards) {
        for (const GxCard card : cards) *this |= card;
    }
    CardSet(const CardList& cards) {
        for (const GxCard card : cards) *this |= card;
    }

    static constexpr CardSet Jokers() { return {GxCard::JK1, GxCard::JK2}; }
    // Empty for a number that no card has.
    static constexpr CardSet Of(GxCard::Number number) {
        if (number == GxCard::Number::JK) return Jokers();
        if (number < GxCard::Number::_03 || number > GxCard::Number::_02) return {};
        return FromBits(threes << (GxCard::suitCount * (static_cast<int>(number) - 1)));
    }
    static constexpr CardSet Of(GxCard::Suit suit) {
        return suit == GxCard::Suit::JK ? Jokers() : FromBits(spades << static_cast<int>(suit));
    }

    constexpr Iterator begin() const { return Iterator(bits_); }
    constexpr Iterator end() const { return {}; }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr bool empty() const { return bits_ == 0; }
    // The weakest and the strongest card; both raise for an empty set.
    constexpr GxCard front() const { return GxCard(std::countr_zero(NonEmptyBits())); }
    constexpr GxCard back() const { return GxCard(static_cast<int>(std::bit_width(NonEmptyBits())) - 1); }

    // True when every one of the cards is in the set.
    constexpr bool contains(CardSet cards) const { return (cards.bits_ & ~bits_) == 0; }
    constexpr bool intersects(CardSet cards) const { return (cards.bits_ & bits_) != 0; }
    constexpr CardSet naturals() const { return *this - Jokers(); }
    constexpr CardSet jokers() const { return *this & Jokers(); }

    // Every card of the suits that occur; a joker has no suit.
    constexpr CardSet WholeSuits() const {
        CardSet suits;
        for (const GxCard card : naturals()) suits |= Of(card.suit());
        return suits;
    }
    // The first card of each number that occurs, the joker counting as one number.
    constexpr CardSet OnePerNumber() const {
        CardSet firsts;
        for (CardSet rest = *this; !rest.empty(); rest -= Of(rest.front().number())) firsts |= rest.front();
        return firsts;
    }
    CardList ToList() const { return {begin(), end()}; }

    friend constexpr CardSet operator|(CardSet a, CardSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr CardSet operator&(CardSet a, CardSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr CardSet operator-(CardSet a, CardSet b) { return FromBits(a.bits_ & ~b.bits_); }
    constexpr CardSet& operator|=(CardSet other) { return *this = *this | other; }
    constexpr CardSet& operator-=(CardSet other) { return *this = *this - other; }
    constexpr bool operator==(const CardSet&) const = default;

private:
    static constexpr uint64_t threes = 0xF;
    static constexpr uint64_t spades = 0x1'1111'1111'1111;

    static constexpr CardSet FromBits(uint64_t bits) {
        CardSet set;
        set.bits_ = bits;
        return set;
    }
    // Out of line, so that front() and back() stay small enough to be inlined.
    [[noreturn, gnu::noinline]] static void RaiseEmpty() { throw std::out_of_range("no cards"); }
    constexpr uint64_t NonEmptyBits() const {
        if (empty()) RaiseEmpty();
        return bits_;
    }

    uint64_t bits_ = 0;
};

}  // namespace gorvex
