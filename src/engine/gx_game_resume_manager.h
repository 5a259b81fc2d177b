// The resume log of a round: a start record with all that the deal depends on, then every answer in the order given.
// This class writes the log, and replays one by acting as the table's listener. A log comes from a file, so every
// answer read is checked against the table before it is handed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gx_event_listener.h"
#include "engine/gx_player.h"
#include "engine/gx_rule_new.h"
#include "storage/binary_stream.h"

namespace gorvex {

class GxGame;

class GxGameResumeManager : public GxEventListener {
public:
    // The layout that is written. "4" lacks isOverHand, "3" also the history.
    static constexpr std::string_view newestVersion = "5";

    struct RoundStart {
        GxRuleNew rule;
        int32_t seed = 0;
        int32_t roundCount = 0;  // deals before this round's
        int32_t actionId = 0;
        CardList cardsRemoveHistory;
        bool isOverHand = false;
    };
    struct Seat {
        int id;
        GxRank rank = GxRank::NONE;
    };

    explicit GxGameResumeManager(const GxGame& game) : game_(game) {}

    // ---- Writing

    const Bytes& resumeData() const { return writer_.bytes(); }
    // Drops the old log.
    void WriteInit(const RoundStart& start);
    void WritePlayers(const std::vector<GxPlayer*>& players, const RankMap& playersRank);
    void WriteGetAction(const GxMove& move);
    void WriteGetCards(const CardList& cards);
    void WriteGetHandicap(bool handicap);

    // ---- Reading

    // The bytes must stay until DisposeR. The host is asked what the log cannot hold.
    void SetResumeData(ByteSpan data, GxEventListener* host = nullptr);
    void DisposeR();
    bool isEnd() const { return !reader_ || reader_->remaining() == 0; }
    RoundStart ReadInit(std::string_view version);
    // In seat order. Raises unless they are the seats 0 to playerNum - 1, with ranks that differ.
    std::vector<Seat> ReadPlayers(int playerNum);

    GxMove getAction(int actionId, GxPlayer& player) override;
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override;
    int32_t getRandomSeed() override { return seed_; }
    bool GetHandicap(GxPlayer& player) override;
    // Not logged, and asked before the exchange: the round is rebuilt as the switch stands now.
    bool IsDebugTenpen() override { return host_ && host_->IsDebugTenpen(); }

    // What was read and written, as text; empty outside debug builds.
    const std::string& sbDebugR() const { return sbDebugR_; }
    const std::string& sbDebugW() const { return sbDebugW_; }

private:
    BinaryReader& Reader() { return reader_.value(); }
    CardList ReadCards();
    std::optional<CardList> ReadGift(const GxPlayer& player, int num, GxGetCardsType type);
    bool IsAwaitedGift(const CardList& cards, GxGetCardsType askedType) const;

    const GxGame& game_;
    BinaryWriter writer_;
    std::optional<BinaryReader> reader_;
    GxEventListener* host_ = nullptr;
    int32_t seed_ = 0;
    // Gifts are logged as the seats answered but asked for in rank order, so some are read ahead of their seat.
    std::vector<CardList> cardsBuffer_;
    bool isTracing_ = false;
    std::string sbDebugR_;
    std::string sbDebugW_;
};

}  // namespace gorvex
