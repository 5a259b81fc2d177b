/*
 * Checks that a round can be rebuilt from its log and that a log no round could have written is
 * refused. Most tests play a round on a computer table, take its resume data, alter the data or
 * the surroundings, and replay it on a fresh table. A refusal shows as an exception during the
 * replay. Where a replay succeeds, several tests write the log again and expect the same bytes, or
 * play on to the end.
 */
#include <gtest/gtest.h>

#include "engine/engine_hooks.h"
#include "scripted_table.h"
#include "selfplay/computer_table.h"
#include "selfplay/random_seat.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

// The default rules and seed 1: seat 0 leads and holds S03, D03, C04, ...
const std::string ruleAndSeed = "01360bac2a38013c2009c111c10001000000";
// Strings at this level are initialised from top to bottom, so this one must stay below
// ruleAndSeed, which it copies.
const std::string firstRound = ruleAndSeed +
                               "00000000"
                               "00000000"
                               "00"
                               "01"
                               "000000";
// Differs in the first counter, which is 1, and ends earlier: the rows that use it append the
// seats and ranks themselves.
const std::string secondRound = ruleAndSeed +
                                "01000000"
                                "00000000"
                                "00"
                                "01";

// Only an exception counts as a refusal; the value that Resume returns is ignored. The table is a
// temporary, so nothing carries over from one log to the next.
bool Resumes(const Bytes& log) {
    try {
        ComputerTable().Resume(log);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The condition does the work, one step of the game at a time. There is no other way out, so ask
// only for a phase that the round still has ahead of it.
void RunTo(ComputerTable& table, GxPhase phase) {
    while (table.game.process() != phase) {
    }
}

TEST(Resume, RefusesALogThatNoRoundCouldHaveWritten) {
    // The two sound rows prove that the shared beginnings are themselves valid, so the other rows
    // fail because of what they append. In the overflow row the counter ffffff7f, low byte first,
    // is 2147483647, the largest int32_t.
    const struct {
        const char* why;
        std::string log;
        bool isSound = false;
    } cases[] = {
        {"a play and a pass", firstRound + "02000100ff01" + "01", true},
        {"a pass on the empty field", firstRound + "01"},
        {"no action at all", firstRound + "00"},
        {"another seat's card", firstRound + "02000101ff01"},
        {"two numbers as a pair", firstRound + "0201020005ff01"},
        {"a play that does not beat the last", firstRound + "02000132ff01" + "02000102ff01"},
        {"cut off inside a play", firstRound + "020001"},
        {"seats with ranks", secondRound + "0403010002" + "0200010403", true},
        {"a seat twice", secondRound + "0403010001" + "00"},
        {"a seat that is not there", secondRound + "0404010002" + "00"},
        {"fewer seats than the rules ask for", secondRound + "020100" + "00"},
        {"a rank twice", secondRound + "0403010002" + "0200010003"},
        {"a seat with two ranks", secondRound + "0403010002" + "0200010401"},
        {"a rank that is none", secondRound + "0403010002" + "010501"},
        {"a round count that would overflow", ruleAndSeed + "ffffff7f000000000001" + "040301000200"},
    };
    for (const auto& each : cases) EXPECT_EQ(Resumes(FromHex(each.log)), each.isSound) << each.why;
}

TEST(Resume, RefusesGiftsThatNoSeatCouldGiveAndAnswersAfterTheEnd) {
    ComputerTable table;
    table.StartRound({}, 1);
    table.FinishRound();
    // Taken after the last play, so the three extra bytes stand for answers that nobody was asked
    // for.
    Bytes overlong = table.game.CreateResumeData();
    overlong.insert(overlong.end(), {0, 0, 0});
    EXPECT_FALSE(Resumes(overlong));

    // Gifts need the ranks of an earlier round, hence a second one on the same table.
    table.StartRound({}, 2);
    RunTo(table, GxPhase::START_SWAP);
    // Appends the gifts to the log as it stands at the swap, in the order given, as if the seats
    // had answered.
    const auto resumesWithGifts = [&](std::initializer_list<CardList> gifts) {
        BinaryWriter writer;
        writer.WriteBytes(table.game.CreateResumeData());
        for (const CardList& gift : gifts) GxCard::write(writer, gift);
        return Resumes(writer.bytes());
    };
    // These refer to the live hands, so the table must not be moved on while the cases below use
    // them.
    const CardList& first = table.game.FindPlayerZenkai(GxRank::GORVEX)->hand();
    const CardList& second = table.game.FindPlayerZenkai(GxRank::FUGO)->hand();
    // The sound case gives one card from the second hand, then two from the first. The others
    // repeat a card, mix two hands, give one card where the first hand owes two, or let the second
    // hand give twice.
    EXPECT_TRUE(resumesWithGifts({{second[0]}, {first[0], first[1]}}));
    EXPECT_FALSE(resumesWithGifts({{first[0], first[0]}}));
    EXPECT_FALSE(resumesWithGifts({{first[0], second[0]}}));
    EXPECT_FALSE(resumesWithGifts({{first[0]}}));
    EXPECT_FALSE(resumesWithGifts({{second[0]}, {second[1]}}));
}

TEST(Resume, ADamagedLogEitherFailsOrPlaysToTheEnd) {
    TestDevice device;
    ComputerTable table;
    for (const int32_t seed : {1, 2}) {
        table.StartRound(RuleOf("_7Watashi _10Sute _12Bomber chooseDaihinmin jkNum=_2"), seed);
        table.FinishRound();
    }
    Dice dice(1);
    for (int attempt = 0; attempt < 1500; ++attempt) {
        Bytes log = table.game.CreateResumeData();
        // Keeps between one byte and the whole log, so it is never empty and sometimes not cut at
        // all.
        log.resize(1 + dice.Below(log.size()));
        // Half of the damage is any byte, the other half a value from 0 to 5, which is more likely
        // to pass for a real count or seat and so to reach deeper into the replay.
        log[dice.Below(log.size())] = dice.OneIn(2) ? dice.Below(256) : dice.Below(6);
        // A refusal is a good outcome; only a log that is accepted has to prove that it can be
        // played out.
        if (!Resumes(log)) continue;

        ComputerTable resumed;
        resumed.Resume(log);
        resumed.FinishRound();
        const CardList& removed = resumed.game.cardsRemoveHistory;
        // At the end each card must have been removed exactly once: the total matches the deck,
        // and the set below would be smaller if one came twice. The deck is taken from the resumed
        // rule, because the damage may have changed the number of jokers.
        ASSERT_EQ(std::ssize(removed), GxCard::naturalCount + resumed.game.rule().JkNum());
        ASSERT_EQ(std::ssize(removed), CardSet(removed).size());
    }
}

// A debug table whose settings force the cataclysm, which the log does not hold.
struct ForcingTable : ComputerTable {
    explicit ForcingTable(bool forces) : forces(forces) {}
    bool IsDebugTenpen() override { return forces; }
    bool forces;
};

TEST(Resume, ARoundOfAForcedCataclysmReplaysWhileTheSwitchStands) {
    const TestDevice device({.debugBuild = true});
    ForcingTable table(true);
    table.StartRound({}, 1);
    table.FinishRound();
    // The first round has no ranks yet and so no cataclysm; the second is run past it to the first
    // play.
    table.StartRound({}, 2);
    RunTo(table, GxPhase::ACTION);
    const Bytes log = table.game.CreateResumeData();

    // Because the log lacks the switch, a table without it rebuilds a different round, and the
    // recorded answers no longer fit.
    for (const bool forces : {true, false}) {
        ForcingTable resumed(forces);
        bool replays = true;
        try {
            resumed.Resume(log);
        } catch (const std::exception&) {
            replays = false;
        }
        EXPECT_EQ(replays, forces) << "the switch forces the cataclysm: " << forces;
        if (replays) EXPECT_EQ(resumed.game.CreateResumeData(), log);
    }
}

TEST(Resume, OlderVersionsReplayWithoutTheOverhandShuffle) {
    ComputerTable table;
    // The overhand shuffle is off because a log without that byte is read as off; only then can
    // the rewritten log equal this one.
    table.StartRound({}, 1, false);
    table.FinishRound();
    const Bytes log = table.game.CreateResumeData();

    // The bytes after the counters: the empty history, then isOverHand.
    constexpr int historyAt = 26;
    // The rule and seed take 18 bytes and the two counters 8, which gives the 26 above. Version 4
    // lacks the byte there, version 3 that one and the next.
    for (const auto& [version, laterBytes] : {std::pair("4", 1), std::pair("3", 2)}) {
        Bytes older = log;
        older.erase(older.begin() + historyAt, older.begin() + historyAt + laterBytes);
        GxGame game;
        EXPECT_TRUE(game.initOnResume(table, older, version));
        EXPECT_EQ(game.CreateResumeData(), log);
    }
    EXPECT_THROW(GxGame().initOnResume(table, log, "6"), std::runtime_error);
}

TEST(Resume, AnUndealtRoundTakesTheCurrentRulesEvenWhenOnlyNewcomersCanLeave) {
    TestDevice device;
    ComputerTable table;
    table.StartRound(RuleOf("playerNum=2"), 1);
    table.FinishRound();
    // Started but not processed, so no card is dealt and the rules may still be exchanged.
    table.StartRound(RuleOf("playerNum=4"), 2);

    EngineHooks::instance().currentRule = [] { return RuleOf("playerNum=2 shibari"); };
    ComputerTable resumed;
    // False tells that the logged round was not taken up as it was; the lines below show it
    // running under the current rules with two seats.
    EXPECT_FALSE(resumed.Resume(table.game.CreateResumeData()));
    EXPECT_TRUE(resumed.game.rule().shibari);
    resumed.FinishRound();
    EXPECT_EQ(resumed.game.playersRank.size(), 2);
    EXPECT_TRUE(Resumes(resumed.game.CreateResumeData()));
}

TEST(Resume, OnlyADebugBuildReplaysAForcedWin) {
    struct WinningTable : ComputerTable {
        GxMove getAction(int, GxPlayer& player) override { return GxMove::ForcedWin(player.handSet()); }
    } table;
    table.StartRound({}, 1);
    table.FinishRound();
    EXPECT_FALSE(Resumes(table.game.CreateResumeData()));

    // The round was recorded without a debug build; only the replay needs one.
    TestDevice device({.debugBuild = true});
    ComputerTable resumed;
    EXPECT_TRUE(resumed.Resume(table.game.CreateResumeData()));
    // The traces of what was read and what was written must agree from their second character on.
    // substr(1) throws on an empty trace, so one that was never filled fails too.
    EXPECT_EQ(resumed.game.resumeManager.sbDebugR().substr(1), resumed.game.resumeManager.sbDebugW().substr(1));
}

}  // namespace
}  // namespace gorvex::test
