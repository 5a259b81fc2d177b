/*
 * Keeps a play as a card set, a type and an optional table of what its jokers stand for. Questions
 * about a sequence go through JkToCard and MappedCards, which put the stood-for card in place of
 * each joker, while other types ignore the table. The write and read methods must keep the same
 * byte order: type, cards, table size, then pairs of joker and card. Reading rejects unknown
 * types, repeated cards and repeated jokers.
 */
#include "engine/gx_meld.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "storage/binary_stream.h"

namespace gorvex {
namespace {

// Stored in place of the table's size when there is no table; 0 means a table without entries.
constexpr int8_t noJkMap = -1;

GxMeld::JkMap ReadJkMap(BinaryReader& reader, int count) {
    GxMeld::JkMap map;
    CardSet mapped;
    for (int i = 0; i < count; ++i) {
        const std::optional<GxCard> joker = GxCard::read(reader);
        const std::optional<GxCard> card = GxCard::read(reader);
        if (!joker || !joker->isJK() || !card) throw std::runtime_error("invalid jkMap");
        // Each joker may have one meaning, the same rule that addJkMap keeps.
        if (mapped.contains(*joker)) throw std::runtime_error("duplicate key " + joker->ToString());
        mapped |= *joker;
        map.push_back({*joker, *card});
    }
    return map;
}

}  // namespace

std::string_view ToString(GxMeld::Type type) {
    static constexpr std::array names{"SINGLE", "PAIR", "SEQ"};
    // The names follow the order of the enum; a value outside it makes at() throw.
    return names.at(static_cast<size_t>(type));
}

void GxMeld::AddFrom(const GxMeld& other) {
    cards |= other.cards;
    if (!other.jkMap) return;
    // If both plays map the same joker, the other play's meaning wins.
    for (const JkEntry& entry : *other.jkMap) addJkMap(entry.joker, entry.card);
}

void GxMeld::addJkMap(GxCard joker, GxCard card) {
    if (!jkMap) jkMap.emplace();
    const auto entry = std::ranges::find(*jkMap, joker, &JkEntry::joker);
    if (entry == jkMap->end()) {
        jkMap->push_back({joker, card});
    } else {
        // A joker mapped before keeps its place in the table, and only its card changes.
        entry->card = card;
    }
}

GxCard GxMeld::JkToCard(GxCard card) const {
    if (type != Type::SEQ || !jkMap) return card;
    const auto entry = std::ranges::find(*jkMap, card, &JkEntry::joker);
    return entry == jkMap->end() ? card : entry->card;
}

// S03, S05 and a joker mapped to S04 give S03, S04, S05. A joker without an entry stays in the
// result as itself.
CardSet GxMeld::MappedCards() const {
    CardSet mapped = cards.naturals();
    for (const GxCard joker : cards.jokers()) mapped |= JkToCard(joker);
    return mapped;
}

// The ends are taken after mapping, so a joker that closes S03, S04 as S05 makes 5 the highest
// number. The play must not be empty.
GxCard::Number GxMeld::SequenceEnd(bool highest) const {
    const CardSet mapped = MappedCards();
    return (highest ? mapped.back() : mapped.front()).number();
}

bool GxMeld::CheckNumAll(GxCard::Number number, bool jkMapping) const {
    const CardSet wanted = CardSet::Of(number);
    if (!cards.intersects(wanted)) return false;
    // Without mapping a joker is just a card that lacks the number, so it fails the test. With
    // mapping, the jokers of a PAIR are left out, while those of a sequence are judged by the card
    // they stand for.
    if (!jkMapping) return wanted.contains(cards);
    return wanted.contains(type == Type::PAIR ? cards.naturals() : MappedCards());
}

bool GxMeld::equalCards(const CardList& others) const {
    return std::ranges::equal(cards, others);
}

// The order of the joker table does not matter, but the meanings do: S04, S05 and a joker as S03
// differs from the same cards with the joker as S06.
bool GxMeld::operator==(const GxMeld& other) const {
    return cards == other.cards && type == other.type &&
           std::ranges::all_of(cards.jokers(), [&](GxCard joker) { return JkToCard(joker) == other.JkToCard(joker); });
}

void GxMeld::read(BinaryReader& reader) {
    const auto storedType = static_cast<Type>(reader.ReadSByte());
    if (storedType < Type::SINGLE || storedType > Type::SEQ) throw std::runtime_error("invalid meld type");
    type = storedType;

    CardList stored;
    GxCard::read(reader, stored);
    cards = stored;
    // The set swallows repeats, so a smaller size than the stored list shows that a card came
    // twice.
    if (size() != std::ssize(stored)) throw std::runtime_error("duplicate card in " + GxCard::ArrayToString(stored));

    const int8_t mapCount = reader.ReadSByte();
    // An absent table leaves jkMap untouched, so read into a new or cleared play.
    if (mapCount != noJkMap) jkMap = ReadJkMap(reader, mapCount);
}

void GxMeld::write(BinaryWriter& writer) const {
    writer.Write(static_cast<int8_t>(type));
    writer.Write(static_cast<uint8_t>(size()));
    for (const GxCard card : cards) GxCard::write(card, writer);

    writer.Write(jkMap ? static_cast<int8_t>(jkMap->size()) : noJkMap);
    if (!jkMap) return;
    for (const JkEntry& entry : *jkMap) {
        GxCard::write(entry.joker, writer);
        GxCard::write(entry.card, writer);
    }
}

std::string GxMeld::ToString() const {
    std::string text = fmt::format("GxMeld: {}: ", gorvex::ToString(type));
    for (const GxCard card : cards) text += card.ToString() + ",";
    return text;
}

}  // namespace gorvex
