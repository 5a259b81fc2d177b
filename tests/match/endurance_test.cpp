// The computer plays every seat under random rules. GORVEX_ROUNDS sets how many rounds each table plays.
#include <fmt/format.h>

#include <cstdlib>

#include "match/match_fixture.h"
#include "platform/core/text.h"
#include "support/device/heap_bytes.h"

namespace gorvex::test {
namespace {

// The table is at rest when a turn's decision is due.
void ExpectTheEnginesCards(const Match& match) {
    // This must be called at rest, since cards in flight belong to neither the pile nor a hand. A
    // failed assertion leaves this function alone, so the caller has to look for failures itself.
    ASSERT_EQ(match.player.HandMismatch(), "");
    CardSet field;
    for (const GxMeld& meld : match.engine().field) field |= meld.cards;
    CardSet pile;
    for (const auto& sprite : match.table().sutefuda->sutefudas()) pile |= sprite->card();
    ASSERT_EQ(pile, field);

    // Each sprite that is out must be accounted for by the field or by a hand. A sprite left
    // active after its card was gone would raise the count above this sum.
    int expected = field.size();
    for (const GxPlayer* seat : match.engine().players) expected += seat->HandCount();
    const auto isOut = [](const auto& card) { return card->activeSelf(); };
    ASSERT_EQ(std::ranges::count_if(match.table().sutefuda->cardCache, isOut), expected);
}

// Goes from one decision to the next and compares the cards at each stop, until the engine's round
// count reaches the given number.
void PlayUntilRound(Match& match, int round) {
    const GameControl& control = match.control();
    const GxGame& engine = control.game();
    while (engine.roundCount < round && !testing::Test::HasFailure()) {
        // The match already rests at a decision here, so without this step the wait below would
        // end at once and the loop would not advance.
        match.game.Step();
        match.game.RunUntil([&] {
            // A match that has stopped has no phase. Ending the wait on that as well lets the
            // error log be checked instead of waiting for a turn that does not come.
            return !control.phase() ||
                   (control.phase() == GameControl::Phase::LOOP && engine.phaseStack.back() == GxPhase::ACTION);
        });
        ASSERT_EQ(match.errorLog(), "");
        ExpectTheEnginesCards(match);
    }
}

class Endurance : public testing::TestWithParam<bool> {};

TEST_P(Endurance, ShowsTheEnginesCardsRoundAfterRoundInFlatMemory) {
    // 2 << 20 bytes are 2 MiB for the whole stretch between the two readings, however many rounds
    // it has.
    constexpr size_t allowedGrowth = 2 << 20;
    const char* wanted = std::getenv("GORVEX_ROUNDS");
    const int rounds = wanted ? Text::ParseInt(wanted) : 18;

    // A long run also fetches the popups' bundles.
    Match match({.serverUrl = wanted ? "" : noServer, .debugBuild = true, .developmentRun = true});
    match.game.frameSeconds = 0.25;
    match.config().layoutDUO = GetParam();
    match.config().hispeed = true;
    match.Open([](GameControlDebug& debug) { debug.agingTest = true; });

    // The first third warms the game up, so that what is loaded once and kept does not count as
    // growth. With the default of 18, the readings are taken when the round count reaches 6 and
    // 19.
    PlayUntilRound(match, rounds / 3);
    const size_t warm = HeapBytes();
    PlayUntilRound(match, rounds + 1);
    fmt::print("heap after {} rounds: {} KiB; after {}: {} KiB\n", rounds / 3, warm >> 10, rounds, HeapBytes() >> 10);
    EXPECT_LT(HeapBytes(), warm + allowedGrowth);
}

INSTANTIATE_TEST_SUITE_P(Tables, Endurance, testing::Bool(),
                         [](const auto& info) { return info.param ? "Duo" : "Prime"; });

}  // namespace
}  // namespace gorvex::test
