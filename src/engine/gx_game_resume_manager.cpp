/*
 * Records a round as a plain run of bytes, its start followed by the answers given, and later
 * plays the listener that gives those answers back. The log carries no field names, so each read
 * must take the same fields in the same order as its matching write. Reading begins with
 * SetResumeData, then ReadInit and, for a round with earlier results, ReadPlayers; after that the
 * game's own questions pull out the answers until the log ends. Moves and cards are checked
 * against the game's rules before they are handed over. Debug builds also keep a text trace of
 * both directions.
 */
#include "engine/gx_game_resume_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/gx_game.h"
#include "platform/core/device.h"
#include "storage/serialize_util.h"

namespace gorvex {
namespace {

using RoundStart = GxGameResumeManager::RoundStart;
using Seat = GxGameResumeManager::Seat;

// Leaves the counters room to count on; no game comes near it.
constexpr int32_t largestCounter = std::numeric_limits<int32_t>::max() / 2;

void Require(bool holds, const char* what) {
    if (!holds) throw std::runtime_error(fmt::format("invalid {} in the resume log", what));
}

// Accepts 0 to 1073741823; a negative or larger value means a damaged log and throws.
int32_t ReadCounter(BinaryReader& reader) {
    const int32_t value = reader.ReadInt32();
    Require(value >= 0 && value <= largestCounter, "counter");
    return value;
}

// Both directions share this text and differ in the leading W or R, so a written and a read trace
// can be compared directly.
std::string TraceOf(char side, const RoundStart& start) {
    const std::string rule = SerializeUtil::Serialize([&](BinaryWriter& writer) { start.rule.Write(writer); });
    return fmt::format("{} rule={},seed={},roundCount={},actionId={},cardsRemoveHistory={},isOverHand{}", side, rule,
                       start.seed, start.roundCount, start.actionId, GxCard::ArrayToString(start.cardsRemoveHistory),
                       start.isOverHand);
}

std::string TraceOf(const std::vector<Seat>& seats) {
    std::vector<std::string> texts;
    for (const Seat& seat : seats) texts.push_back(fmt::format("[id={},rank={}]", seat.id, ToString(seat.rank)));
    return fmt::format(" players={}", fmt::join(texts, ","));
}

std::string TraceOf(const GxMove& move) {
    return fmt::format(" action={},meld={},doKakumei={}", ToString(move.action), move.MeldText(), move.doKakumei);
}

std::string TraceOf(const CardList& cards) {
    return " cards=" + GxCard::ArrayToString(cards);
}

std::string TraceOfHandicap(bool handicap) {
    return fmt::format(" handicap={}", handicap);
}

}  // namespace

// Starts a fresh log, dropping whatever the writer held, so it must come before the other writes
// of the round.
void GxGameResumeManager::WriteInit(const RoundStart& start) {
    writer_ = {};
    start.rule.Write(writer_);
    writer_.Write(start.seed);
    writer_.Write(start.roundCount);
    writer_.Write(start.actionId);
    GxCard::write(writer_, start.cardsRemoveHistory);
    writer_.Write(start.isOverHand);

    isTracing_ = IsDebugBuild();
    if (isTracing_) sbDebugW_ = TraceOf('W', start);
}

// Four seats with one ranked give 4, the four ids, 1, then one pair of rank and id. Unranked seats
// are absent from the second list.
void GxGameResumeManager::WritePlayers(const std::vector<GxPlayer*>& players, const RankMap& playersRank) {
    writer_.Write(static_cast<uint8_t>(players.size()));
    for (const GxPlayer* player : players) writer_.Write(static_cast<int8_t>(player->id));
    writer_.Write(static_cast<uint8_t>(playersRank.size()));
    for (const auto& [rank, player] : playersRank) {
        writer_.Write(static_cast<int8_t>(rank));
        writer_.Write(static_cast<int8_t>(player->id));
    }

    if (!isTracing_) return;
    std::vector<Seat> seats;
    for (const GxPlayer* player : players) seats.push_back({player->id, player->rank});
    sbDebugW_ += TraceOf(seats);
}

void GxGameResumeManager::WriteGetAction(const GxMove& move) {
    writer_.Write(static_cast<int8_t>(move.action));
    // Other actions are stored as the action alone. getAction branches on the same test; if the
    // two differed, all later reads would be shifted.
    if (move.action == GxAction::MELD) {
        move.meld.write(writer_);
        writer_.Write(move.doKakumei);
    }
    if (isTracing_) sbDebugW_ += TraceOf(move);
}

void GxGameResumeManager::WriteGetCards(const CardList& cards) {
    GxCard::write(writer_, cards);
    if (isTracing_) sbDebugW_ += TraceOf(cards);
}

void GxGameResumeManager::WriteGetHandicap(bool handicap) {
    writer_.Write(handicap);
    if (isTracing_) sbDebugW_ += TraceOfHandicap(handicap);
}

void GxGameResumeManager::SetResumeData(ByteSpan data, GxEventListener* host) {
    reader_.emplace(data);
    host_ = host;
    // Gifts left over from an earlier replay must not answer questions in this one.
    cardsBuffer_.clear();
    isTracing_ = IsDebugBuild();
}

void GxGameResumeManager::DisposeR() {
    reader_.reset();
    host_ = nullptr;
    cardsBuffer_.clear();
}

RoundStart GxGameResumeManager::ReadInit(std::string_view version) {
    if (version != newestVersion && version != "4" && version != "3") {
        throw std::runtime_error(fmt::format("unsupport version={}", version));
    }
    RoundStart start;
    start.rule.Read(Reader());
    start.seed = seed_ = Reader().ReadInt32();
    start.roundCount = ReadCounter(Reader());
    start.actionId = ReadCounter(Reader());
    // Version 3 lacks both this field and the next, and version 4 lacks just isOverHand. Skipped
    // fields keep the defaults of RoundStart.
    if (version != "3") GxCard::read(Reader(), start.cardsRemoveHistory);
    if (version == newestVersion) start.isOverHand = Reader().ReadBoolean();

    if (isTracing_) sbDebugR_ = TraceOf('R', start);
    return start;
}

std::vector<Seat> GxGameResumeManager::ReadPlayers(int playerNum) {
    Require(Reader().ReadByte() == playerNum, "seat count");
    std::vector<Seat> seats;
    while (std::ssize(seats) < playerNum) {
        const int id = Reader().ReadSByte();
        // Together with the count this makes the ids a permutation: for four seats 2, 0, 3, 1
        // passes, while a second 2 or a 4 throws.
        Require(id >= 0 && id < playerNum && std::ranges::count(seats, id, &Seat::id) == 0, "seat");
        seats.push_back({id});
    }

    for (int left = Reader().ReadByte(); left > 0; --left) {
        const auto rank = static_cast<GxRank>(Reader().ReadSByte());
        const auto seat = std::ranges::find(seats, Reader().ReadSByte(), &Seat::id);
        // The rank was cast from a raw byte, so its range is checked before use. Ranks and seats
        // may each appear once, and seat is tested against end() before it is followed.
        Require(rank >= GxRank::GORVEX && rank <= GxRank::DAIHINMIN, "rank");
        Require(std::ranges::count(seats, rank, &Seat::rank) == 0, "rank");
        Require(seat != seats.end() && seat->rank == GxRank::NONE, "ranked seat");
        seat->rank = rank;
    }

    if (isTracing_) sbDebugR_ += TraceOf(seats);
    return seats;
}

GxMove GxGameResumeManager::getAction(int /*actionId*/, GxPlayer& player) {
    GxMove move{.action = static_cast<GxAction>(Reader().ReadSByte())};
    if (move.action == GxAction::MELD) {
        move.meld.read(Reader());
        move.doKakumei = Reader().ReadBoolean();
    }
    // Traced before the check, so a refused move still shows at the end of the trace.
    if (isTracing_) sbDebugR_ += TraceOf(move);
    Require(game_.IsLegal(player, move) || (IsDebugBuild() && move == GxMove::ForcedWin(player.handSet())), "action");
    return move;
}

std::optional<CardList> GxGameResumeManager::getCards(int /*actionId*/, GxPlayer& player, int num,
                                                      GxGetCardsType type) {
    if (type == GxGetCardsType::SWAP || type == GxGetCardsType::SWAP_HINMIN) return ReadGift(player, num, type);
    // An exhausted log means the seat had not answered yet. AskEffectCards then pushes the phase
    // again, so the question remains open after the replay.
    if (isEnd()) return std::nullopt;
    CardList cards = ReadCards();
    Require(game_.IsLegal(player, cards, num, type), "cards");
    return cards;
}

bool GxGameResumeManager::GetHandicap(GxPlayer& /*player*/) {
    const bool handicap = Reader().ReadBoolean();
    if (isTracing_) sbDebugR_ += TraceOfHandicap(handicap);
    return handicap;
}

CardList GxGameResumeManager::ReadCards() {
    CardList cards;
    GxCard::read(Reader(), cards);
    if (isTracing_) sbDebugR_ += TraceOf(cards);
    return cards;
}

// Gifts are logged in the order they arrived, which may differ from the order of asking. If the
// log holds B's gift before A's, asking A buffers B's and returns nothing, asking B takes it from
// the buffer, and asking A again reads A's own.
std::optional<CardList> GxGameResumeManager::ReadGift(const GxPlayer& player, int num, GxGetCardsType type) {
    const auto fits = [&](const CardList& cards) { return game_.IsLegal(player, cards, num, type); };
    if (const auto buffered = std::ranges::find_if(cardsBuffer_, fits); buffered != cardsBuffer_.end()) {
        // Moved out first, because erase destroys the buffered element.
        CardList gift = std::move(*buffered);
        cardsBuffer_.erase(buffered);
        return gift;
    }
    if (isEnd()) return std::nullopt;

    CardList cards = ReadCards();
    if (fits(cards)) return cards;
    // Cards that no other waiting seat could give are an error; buffering them would leave them
    // unclaimed.
    Require(IsAwaitedGift(cards, type), "gift");
    cardsBuffer_.push_back(std::move(cards));
    return std::nullopt;
}

// Whether some other seat that is asked in this step of the exchange, and has not answered, could give these cards.
bool GxGameResumeManager::IsAwaitedGift(const CardList& cards, GxGetCardsType askedType) const {
    const GxRuleNew& rule = game_.rule();
    for (const auto& [rank, player] : game_.playersRankZenkai) {
        const GxGetCardsType type = rank < GxRank::HEIMIN ? GxGetCardsType::SWAP : GxGetCardsType::SWAP_HINMIN;
        // Ranks that take no part in the exchange, or whose gift is already in swapCards, are not
        // waiting.
        if (!game_.IsSwappableRank(rank) || game_.swapCards.contains(rank)) continue;
        if (type == GxGetCardsType::SWAP_HINMIN && !rule.chooseDaihinmin) continue;
        // Under MORAU_WATASU the two kinds of gift do not belong to the same step, so seats of the
        // other kind are passed over.
        if (type != askedType && rule.swapType == GxRuleNew::EnumSwapType::MORAU_WATASU) continue;
        if (!game_.IsLegal(*player, cards, GxGame::GetSwapNum(rank), type)) continue;

        const CardSet hand = player->handSet();
        // The first seat that could legally give the cards holds them, so the search ends here. If
        // a buffered gift already comes from that hand, the seat has answered and a second gift is
        // refused.
        return std::ranges::none_of(cardsBuffer_, [hand](const CardList& other) { return hand.contains(other); });
    }
    return false;
}

}  // namespace gorvex
