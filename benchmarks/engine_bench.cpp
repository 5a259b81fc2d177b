// The engine's speed: whole rounds, bare decisions, and the worst case of a computer player.
#include <algorithm>
#include <ctime>

#include <benchmark/benchmark.h>

#include "selfplay/computer_table.h"
#include "selfplay/random_seat.h"

namespace gorvex {
namespace {

class RandomTable : public ComputerTable {
public:
    GxMove getAction(int /*actionId*/, GxPlayer& player) override { return seat_.ChooseMove(game, player, dice_); }
    std::optional<CardList> getCards(int /*actionId*/, GxPlayer& player, int num, GxGetCardsType type) override {
        return RandomSeat::ChooseCards(game, player, num, type, dice_);
    }

private:
    RandomSeat seat_;
    Dice dice_{1};
};

// Times each decision on the thread's own clock, which stands still while other programs run.
class TimedTable : public ComputerTable {
public:
    GxMove getAction(int actionId, GxPlayer& player) override {
        return Timed(player, [&] { return ComputerTable::getAction(actionId, player); });
    }
    std::optional<CardList> getCards(int actionId, GxPlayer& player, int num, GxGetCardsType type) override {
        return Timed(player, [&] { return ComputerTable::getCards(actionId, player, num, type); });
    }

    double slowestMilliseconds = 0;
    // A busy machine can spoil any one reading, so here each candidate counts with the better of two.
    double slowestRepeatedMilliseconds = 0;
    size_t mostPlays = 0;

private:
    static double CpuMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    template <class Decide>
    std::invoke_result_t<Decide> Timed(GxPlayer& player, Decide decide) {
        const double start = CpuMilliseconds();
        auto answer = decide();
        const double taken = CpuMilliseconds() - start;
        slowestMilliseconds = std::max(slowestMilliseconds, taken);
        mostPlays = std::max(mostPlays, player.GetMelds().size());
        if (taken <= slowestRepeatedMilliseconds) return answer;

        player.RemoveHand(CardSet());  // so that the plays are listed again, too
        const double restart = CpuMilliseconds();
        decide();
        const double takenAgain = CpuMilliseconds() - restart;
        slowestRepeatedMilliseconds = std::max(slowestRepeatedMilliseconds, std::min(taken, takenAgain));
        return answer;
    }
};

void PlayRounds(benchmark::State& state, ComputerTable& table, const GxRuleNew& rule) {
    int32_t seed = 0;
    for ([[maybe_unused]] auto iteration : state) {
        table.StartRound(rule, ++seed);
        table.FinishRound();
    }
    state.counters["rounds"] = benchmark::Counter(seed, benchmark::Counter::kIsRate);
    state.counters["decisions"] = benchmark::Counter(table.game.actionId, benchmark::Counter::kIsRate);
}

// To hold: 5,000 rounds a second.
void EngineComputerPlayers(benchmark::State& state) {
    ComputerTable table;
    PlayRounds(state, table, {});
}
BENCHMARK(EngineComputerPlayers)->Unit(benchmark::kMicrosecond);

// To hold: 3 million decisions a second.
void EngineRandomSeats(benchmark::State& state) {
    RandomTable table;
    PlayRounds(state, table, {});
}
BENCHMARK(EngineRandomSeats)->Unit(benchmark::kMicrosecond);

// To hold: 4 ms, with hands of 27 cards that form thousands of plays.
void EngineSlowestDecision(benchmark::State& state) {
    GxRuleNew rule;
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        if (field.isSwitch()) field.set(rule, true);
    }
    rule.playerNum = 2;
    rule.jkNum = GxRuleNew::EnumJkNum::_2;

    TimedTable table;
    PlayRounds(state, table, rule);
    state.counters["slowest_ms"] = table.slowestMilliseconds;
    state.counters["slowest_repeated_ms"] = table.slowestRepeatedMilliseconds;
    state.counters["most_plays"] = static_cast<double>(table.mostPlays);
}
BENCHMARK(EngineSlowestDecision)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gorvex
