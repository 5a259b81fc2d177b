/*
 * Plays seeded random games and throws at the first check that fails. In each round a CheckedTable
 * plays part of the way, a second table is rebuilt from its resume log, and both then finish the
 * round; their states and events must agree. The two share one Company, so a difference comes from
 * the rebuilding and not from the players. Cards are counted as the steps go by, ranks and the
 * error log are checked at the round's end.
 */
#include "selfplay/random_play_checker.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/base64.h"
#include "platform/core/chance.h"
#include "selfplay/computer_table.h"
#include "selfplay/random_seat.h"
#include "storage/bug_reporter.h"

namespace gorvex {
namespace {

using Phase = GxGame::Phase;

constexpr int roundsPerGame = 5;
constexpr int stepLimit = 3000;
constexpr int styleCount = 32;

void Require(bool holds, const char* what) {
    if (!holds) throw std::runtime_error(what);
}

// Who plays a round. Their answers depend only on this and the question, so a rebuilt table gets the same ones.
struct Company {
    explicit Company(Dice& dice) : seed(dice.Below(INT32_MAX)) {
        for (size_t id = 0; id < styles.size(); ++id) {
            styles[id] = dice.OneIn(3) ? GxAI::Type::None : static_cast<GxAI::Type>(dice.Below(styleCount));
            handicaps[id] = dice.OneIn(4);
            isRandom[id] = dice.OneIn(3);
        }
    }

    uint64_t seed;
    std::array<GxAI::Type, GxRuleNew::maxPlayerNum> styles;
    std::array<bool, GxRuleNew::maxPlayerNum> handicaps;
    std::array<bool, GxRuleNew::maxPlayerNum> isRandom;
};

class CheckedTable : public ComputerTable {
public:
    // Comes before StartRound or Resume, which hand styles to the computer players, and before any
    // question, since company_ is empty until then. Clearing isThinking_ makes both tables
    // hesitate from the same point.
    void Seat(const Company& company) {
        company_ = company;
        styles = company.styles;
        handicaps = company.handicaps;
        events.clear();
        isThinking_ = false;
    }

    // False once the round is over.
    bool Step() {
        const Phase phase = game.process();
        // After START_GAME the deal is only prepared, so the cards would not add up to a deck yet.
        if (phase != Phase::START_GAME) CheckCards();
        return phase != Phase::END_ROUND;
    }

    void onEvent(GxEventId id) override { events.push_back(id); }

    GxMove getAction(int actionId, GxPlayer& player) override {
        // An empty move stands for no answer yet and has to go back before the legality check
        // below.
        if (Hesitates(player)) return {};
        const GxMove move = IsRandom(player) ? RandomMove(player) : ComputerTable::getAction(actionId, player);
        Require(player.isAlive() && game.IsLegal(player, move), "illegal move");
        return move;
    }

    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override {
        if (Hesitates(player)) return std::nullopt;
        Dice dice = DiceFor(player);
        CardList cards = IsRandom(player) ? RandomSeat::ChooseCards(game, player, num, type, dice)
                                          : *ComputerTable::getCards(actionId, player, num, type);
        Require(game.IsLegal(player, cards, num, type), "illegal cards");
        return cards;
    }

    std::vector<GxEventId> events;

private:
    bool IsRandom(const GxPlayer& player) const { return company_->isRandom.at(player.id); }
    Dice DiceFor(const GxPlayer& player) const {
        // Action and seat together give each question its own seed: with 4 seats, action 3 and
        // seat 2 add 14, and no other pair does. Being asked twice or replayed therefore leaves
        // the draws unchanged.
        return Dice((company_->seed << 32) + game.actionId * GxRuleNew::maxPlayerNum + player.id);
    }

    // Like a person, the user's seat is never ready at the first asking.
    bool Hesitates(const GxPlayer& player) {
        if (player.id != GxPlayer::userId) return false;
        // Flips at each asking of the user's seat: the first sets it and returns true, the second
        // clears it and lets the answer through.
        isThinking_ = !isThinking_;
        return isThinking_;
    }

    GxMove RandomMove(const GxPlayer& player) {
        Dice dice = DiceFor(player);
        // On an empty field no pass is tried, and no draw is spent on it.
        if (!game.field.empty() && dice.OneIn(5)) return GxMove::Pass();
        GxMove move = randomSeat_.ChooseMove(game, player, dice);
        move.doKakumei = !dice.OneIn(3);
        return move;
    }

    void CheckCards() const {
        CardSet seen(game.cardsRemoveHistory);
        int count = static_cast<int>(game.cardsRemoveHistory.size());
        for (const GxPlayer* player : game.players) {
            Require(std::ranges::equal(player->handSet(), player->hand()), "a hand is out of order");
            Require(player->isAlive() != player->hand().empty(), "a seat has both cards and a rank, or neither");
            seen |= player->handSet();
            count += player->HandCount();
        }
        const int deckSize = GxCard::naturalCount + game.rule().JkNum();
        // Both numbers are needed: if one card is doubled and another lost, count still equals
        // deckSize but seen is one short.
        Require(count == deckSize && seen.size() == deckSize, "a card is lost or doubled");
    }

    std::optional<Company> company_;
    RandomSeat randomSeat_;
    bool isThinking_ = false;
};

bool HaveSameState(const GxGame& a, const GxGame& b) {
    const auto isSameSeat = [](const GxPlayer* x, const GxPlayer* y) {
        // The pointers belong to different games, so seats are compared by content. Where either
        // is null, only two nulls are equal.
        return x && y ? x->id == y->id && x->rank == y->rank && x->hand() == y->hand() : x == y;
    };
    return std::ranges::equal(a.players, b.players, isSameSeat) && isSameSeat(a.playerCurrent, b.playerCurrent) &&
           isSameSeat(a.playerNext, b.playerNext) && a.field == b.field &&
           std::ranges::equal(a.fieldStatus, b.fieldStatus) && std::ranges::equal(a.shibariSuit, b.shibariSuit) &&
           a.cardsRemoveHistory == b.cardsRemoveHistory && a.phaseStack == b.phaseStack && a.actionId == b.actionId &&
           a.roundCount == b.roundCount && a.CreateResumeData() == b.CreateResumeData();
}

void CheckRanks(const GxGame& game) {
    Require(game.isFinishRound() && std::ssize(game.players) == game.rule().playerNum, "a seat has no rank");
    for (const GxRank rank : game.ranks) {
        Require(std::ranges::count(game.players, rank, &GxPlayer::rank) == 1, "a rank is not given exactly once");
        Require(game.playersRank.at(rank)->rank == rank, "a seat and the table differ about a rank");
    }
}

// Plays up to just after that many logged answers, or to the last one of a shorter round.
void PlayAnswers(CheckedTable& table, int answers) {
    const Bytes& log = table.game.resumeManager.resumeData();
    for (int steps = 0; answers > 0 && !table.game.isFinishRound(); ++steps) {
        Require(steps < stepLimit, "the round does not end");
        const size_t logSize = log.size();
        table.Step();
        // Only a step that lengthened the log counts as an answer; the others just use up
        // stepLimit.
        if (log.size() > logSize) --answers;
    }
}

void CheckRound(CheckedTable& table, const GxRuleNew& rule, Dice& dice, RandomPlayReport& report) {
    const Company company(dice);
    table.Seat(company);
    table.StartRound(rule, static_cast<int32_t>(company.seed), !dice.OneIn(4));
    table.Step();
    // The first step of a game only prepares the deal.
    if (table.game.roundCount == 0) table.Step();
    // Often early, where the exchange is.
    PlayAnswers(table, dice.Below(dice.OneIn(4) ? 4 : 80));

    CheckedTable rebuilt;
    rebuilt.Seat(company);
    Require(rebuilt.Resume(table.game.CreateResumeData()), "the log holds no answers");
    Require(HaveSameState(table.game, rebuilt.game), "the replay ends in another state");

    // Seat left rebuilt.events empty, so its whole list is set against what table adds from this
    // index on. An event announced during the replay would show up as a difference.
    const size_t eventsBefore = table.events.size();
    // Drawn once for both tables, as a draw for each could skip one and not the other.
    const bool skips = dice.OneIn(10);
    for (CheckedTable* each : {&table, &rebuilt}) {
        if (skips) each->SkipRound();
        for (int steps = 0; each->Step(); ++steps) Require(steps < stepLimit, "the round does not end");
    }
    Require(HaveSameState(table.game, rebuilt.game) &&
                std::ranges::equal(std::span(table.events).subspan(eventsBefore), rebuilt.events),
            "the rebuilt table goes on differently");
    CheckRanks(table.game);

    const std::string& errors = BugReporter::instance().logBuffer();
    Require(errors.empty(), errors.c_str());
    // Reached only when every check held, so the report counts just the rounds that passed.
    report.eventsSeen.insert(table.events.begin(), table.events.end());
    ++report.rounds;
}

void CheckGame(uint64_t seed, RandomPlayReport& report) {
    // Seats that join between rounds are placed by the run's chance.
    Chance::generator().seed(static_cast<uint32_t>(seed));
    Dice dice(seed);
    CheckedTable table;
    GxRuleNew rule = RandomRule(dice);
    // The table stands outside the try so that the handler can still read its log. The seed in the
    // message plays the same game again through CheckRandomPlay(seed, 1).
    try {
        for (int round = 0; round < roundsPerGame; ++round) {
            CheckRound(table, rule, dice, report);
            // A rollback rules out a new rule set after the same round: the first comes 1 time in
            // 8, the second 7/8 * 1/3, or 7 times in 24.
            if (dice.OneIn(8)) {
                table.game.RollbackRank();
            } else if (dice.OneIn(3)) {
                rule = RandomRule(dice);
            }
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("game {}: {}; log of the round: {}", seed, error.what(),
                                             Base64::Encode(table.game.CreateResumeData())));
    }
    report.decisions += table.game.actionId;
}

}  // namespace

RandomPlayReport CheckRandomPlay(uint64_t firstSeed, int64_t rounds) {
    // From here on the error log hears of every fault that the engine answers with a fallback.
    BugReporter::instance().ClearBugReport();
    RandomPlayReport report;
    // Games are played whole, so the count can go past rounds: asking for 7 plays two games and
    // reports 10.
    for (uint64_t seed = firstSeed; report.rounds < rounds; ++seed) CheckGame(seed, report);
    return report;
}

}  // namespace gorvex
