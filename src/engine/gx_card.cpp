/*
 * Turns cards into names and bytes and back, and does the plain work on card lists. Both
 * directions meet at the id: a name is found by comparing it with what ToString prints, and a byte
 * goes through the checked GetCard. Unknown names and ids raise, while an empty optional stands
 * for no card and is written as -1.
 */
#include "engine/gx_card.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/random_recycle.h"
#include "storage/binary_stream.h"

namespace gorvex {
namespace {

constexpr int noCardId = -1;

// Trims, capitalises and pads, so " s3" becomes "S03", while "JK1" already has three characters
// and stays. Blank text gives an empty string: the first search is capped at the length, and the
// npos of the second wraps to 0 when 1 is added.
std::string NormaliseName(std::string_view name) {
    constexpr std::string_view whiteSpace = " \t\r\n\f\v";
    name.remove_prefix(std::min(name.find_first_not_of(whiteSpace), name.size()));
    std::string text(name.substr(0, name.find_last_not_of(whiteSpace) + 1));
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (text.size() == 2) text.insert(1, "0");
    return text;
}

}  // namespace

std::string_view ToString(GxCard::Suit suit) {
    static constexpr std::array names{"SPADE", "CLUB", "HEART", "DIAMOND", "JK"};
    return names.at(static_cast<size_t>(suit));
}

// The value is the index, so the names must keep the order of the enumeration. A number that
// operator+ or operator- has moved outside it raises through at().
std::string_view ToString(GxCard::Number number) {
    static constexpr std::array names{"BOTTOM", "_03", "_04", "_05", "_06", "_07", "_08", "_09",
                                      "_10",    "_11", "_12", "_13", "_01", "_02", "TOP", "JK"};
    return names.at(static_cast<size_t>(number));
}

std::string GxCard::ToString() const {
    // Ids 52 and 53 give JK1 and JK2; below them, id 0 joins the S of SPADE to the 03 of _03.
    if (isJK()) return fmt::format("JK{}", id() - naturalCount + 1);
    return fmt::format("{}{}", gorvex::ToString(suit()).front(), gorvex::ToString(number()).substr(1));
}

std::optional<GxCard> GxCard::GetCard(int id) {
    if (id == noCardId) return std::nullopt;
    if (id < 0 || id >= cardCount) throw std::out_of_range(fmt::format("card id out of range: {}", id));
    return GxCard(id);
}

GxCard GxCard::GetCard(std::string_view name) {
    const std::string text = NormaliseName(name);
    for (int id = 0; id < cardCount; ++id) {
        if (GxCard(id).ToString() == text) return GxCard(id);
    }
    throw std::runtime_error(text + " not found");
}

CardList GxCard::GetCards(std::string_view names) {
    CardList cards;
    while (true) {
        const size_t comma = names.find(',');
        // An empty piece raises, so neither an empty text nor a trailing comma is accepted.
        cards.push_back(GetCard(names.substr(0, comma)));
        if (comma == std::string_view::npos) return cards;
        names.remove_prefix(comma + 1);
    }
}

void GxCard::addAll(CardList& cards, int jkNum) {
    // Checked before anything is appended, so a refused count leaves the list as it was.
    if (naturalCount + jkNum > cardCount) throw std::out_of_range(fmt::format("jkNum out of range: {}", jkNum));
    for (int id = 0; id < naturalCount + jkNum; ++id) cards.push_back(GxCard(id));
}

// Matches suit and number, not the id, so one joker stands for the other: asked for JK2, it may
// take JK1. The result tells which card went.
std::optional<GxCard> GxCard::Remove(CardList& cards, GxCard card) {
    const auto found = std::ranges::find_if(
        cards, [card](GxCard other) { return other.suit() == card.suit() && other.number() == card.number(); });
    if (found == cards.end()) return std::nullopt;
    const GxCard removed = *found;
    cards.erase(found);
    return removed;
}

int GxCard::GetNum(std::span<const GxCard> cards, Number number) {
    return static_cast<int>(std::ranges::count(cards, number, &GxCard::number));
}

// The num cards from offset on must lie within the list, since subspan does not promise to check
// it.
void GxCard::Shuffle(CardList& cards, int offset, int num, RandomRecycle& random) {
    random.Shuffle(std::span(cards).subspan(offset, num));
}

void GxCard::Shuffle(CardList& cards, RandomRecycle& random) {
    random.Shuffle(std::span(cards));
}

std::string GxCard::ArrayToString(const CardList& cards) {
    std::string text = "[";
    for (const GxCard card : cards) text += card.ToString() + ",";
    return text + "]";
}

std::string GxCard::ArrayToString(const std::optional<CardList>& cards) {
    return cards ? ArrayToString(*cards) : "null";
}

void GxCard::write(std::optional<GxCard> card, BinaryWriter& writer) {
    writer.Write(static_cast<int8_t>(card ? card->id() : noCardId));
}

std::optional<GxCard> GxCard::read(BinaryReader& reader) {
    return GetCard(reader.ReadSByte());
}

void GxCard::write(BinaryWriter& writer, std::span<const GxCard> cards) {
    writer.Write(static_cast<uint8_t>(cards.size()));
    for (const GxCard card : cards) write(card, writer);
}

void GxCard::read(BinaryReader& reader, CardList& cards) {
    // The old content goes first, so when an entry raises, the list is left with the cards read
    // before it.
    cards.clear();
    for (int left = reader.ReadByte(); left > 0; --left) {
        const std::optional<GxCard> card = read(reader);
        if (!card) throw std::runtime_error("card is null");
        cards.push_back(*card);
    }
}

}  // namespace gorvex
