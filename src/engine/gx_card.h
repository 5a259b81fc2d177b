// One of the 54 cards. A card is just its id, so it is passed by value; ascending ids are the order of strength.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex {

class BinaryReader;
class BinaryWriter;
class GxCard;
class RandomRecycle;

using CardList = std::vector<GxCard>;

class GxCard {
public:
    enum class Suit { SPADE, CLUB, HEART, DIAMOND, JK };
    enum class Number { BOTTOM, _03, _04, _05, _06, _07, _08, _09, _10, _11, _12, _13, _01, _02, TOP, JK };

    static constexpr int suitCount = 4;
    static constexpr int naturalCount = 52;
    static constexpr int cardCount = 54;

    // The two digits are the face: 01 the ace, 11 to 13 jack, queen and king.
    static const GxCard S01, S02, S03, S04, S05, S06, S07, S08, S09, S10, S11, S12, S13;
    static const GxCard C01, C02, C03, C04, C05, C06, C07, C08, C09, C10, C11, C12, C13;
    static const GxCard H01, H02, H03, H04, H05, H06, H07, H08, H09, H10, H11, H12, H13;
    static const GxCard D01, D02, D03, D04, D05, D06, D07, D08, D09, D10, D11, D12, D13;
    static const GxCard JK1, JK2;

    constexpr GxCard() = default;

    constexpr int id() const { return id_; }
    constexpr bool isJK() const { return id_ >= naturalCount; }
    constexpr Suit suit() const { return isJK() ? Suit::JK : static_cast<Suit>(id_ % suitCount); }
    constexpr Number number() const { return isJK() ? Number::JK : static_cast<Number>(id_ / suitCount + 1); }
    std::string ToString() const;

    constexpr auto operator<=>(const GxCard&) const = default;
    static constexpr int Compare(GxCard card1, GxCard card2) { return card1.id() - card2.id(); }

    static constexpr std::array<Suit, suitCount> Suit4() {
        return {Suit::SPADE, Suit::CLUB, Suit::HEART, Suit::DIAMOND};
    }
    template <class Action>
    static void ActionSuits4(Action action) {
        for (const Suit suit : Suit4()) action(suit);
    }

    // None for a pair that no card has; the joker's pair gives JK1.
    static constexpr std::optional<GxCard> GetCard(Suit suit, Number number) {
        if (suit == Suit::JK && number == Number::JK) return GxCard(naturalCount);
        if (suit == Suit::JK || number < Number::_03 || number > Number::_02) return std::nullopt;
        return GxCard(suitCount * (static_cast<int>(number) - 1) + static_cast<int>(suit));
    }
    // None for -1; raises for any other id that no card has.
    static std::optional<GxCard> GetCard(int id);
    // "S03", "s3" or "JK1"; raises for an unknown name.
    static GxCard GetCard(std::string_view name);
    // Names between commas.
    static CardList GetCards(std::string_view names);

    static void addAll(CardList& cards, int jkNum);
    static std::optional<GxCard> Remove(CardList& cards, GxCard card);
    static int GetNum(std::span<const GxCard> cards, Number number);
    static void Shuffle(CardList& cards, int offset, int num, RandomRecycle& random);
    static void Shuffle(CardList& cards, RandomRecycle& random);

    // "[S03,H05,]"
    static std::string ArrayToString(const CardList& cards);
    static std::string ArrayToString(const std::optional<CardList>& cards);

    static void write(std::optional<GxCard> card, BinaryWriter& writer);
    static std::optional<GxCard> read(BinaryReader& reader);
    static void write(BinaryWriter& writer, std::span<const GxCard> cards);
    // Raises when an entry holds no card: no list of the game has gaps.
    static void read(BinaryReader& reader, CardList& cards);

private:
    friend class CardSet;

    constexpr explicit GxCard(int id) : id_(static_cast<uint8_t>(id)) {}

    uint8_t id_ = 0;
};

// clang-format off
inline constexpr GxCard GxCard::S03{0}, GxCard::C03{1}, GxCard::H03{2}, GxCard::D03{3};
inline constexpr GxCard GxCard::S04{4}, GxCard::C04{5}, GxCard::H04{6}, GxCard::D04{7};
inline constexpr GxCard GxCard::S05{8}, GxCard::C05{9}, GxCard::H05{10}, GxCard::D05{11};
inline constexpr GxCard GxCard::S06{12}, GxCard::C06{13}, GxCard::H06{14}, GxCard::D06{15};
inline constexpr GxCard GxCard::S07{16}, GxCard::C07{17}, GxCard::H07{18}, GxCard::D07{19};
inline constexpr GxCard GxCard::S08{20}, GxCard::C08{21}, GxCard::H08{22}, GxCard::D08{23};
inline constexpr GxCard GxCard::S09{24}, GxCard::C09{25}, GxCard::H09{26}, GxCard::D09{27};
inline constexpr GxCard GxCard::S10{28}, GxCard::C10{29}, GxCard::H10{30}, GxCard::D10{31};
inline constexpr GxCard GxCard::S11{32}, GxCard::C11{33}, GxCard::H11{34}, GxCard::D11{35};
inline constexpr GxCard GxCard::S12{36}, GxCard::C12{37}, GxCard::H12{38}, GxCard::D12{39};
inline constexpr GxCard GxCard::S13{40}, GxCard::C13{41}, GxCard::H13{42}, GxCard::D13{43};
inline constexpr GxCard GxCard::S01{44}, GxCard::C01{45}, GxCard::H01{46}, GxCard::D01{47};
inline constexpr GxCard GxCard::S02{48}, GxCard::C02{49}, GxCard::H02{50}, GxCard::D02{51};
inline constexpr GxCard GxCard::JK1{52}, GxCard::JK2{53};
// clang-format on

// The number that many steps stronger (weaker when negative); it may lie outside the cards' numbers.
constexpr GxCard::Number operator+(GxCard::Number number, int steps) {
    return static_cast<GxCard::Number>(static_cast<int>(number) + steps);
}
constexpr GxCard::Number operator-(GxCard::Number number, int steps) {
    return number + -steps;
}

// The enumeration's own names: "SPADE", "_03".
std::string_view ToString(GxCard::Suit suit);
std::string_view ToString(GxCard::Number number);

}  // namespace gorvex
