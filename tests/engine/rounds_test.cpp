/*
 * Checks whole rounds: how they are dealt, who sits where afterwards, and that known seeds keep
 * giving known games. The helpers start a round on a computer table and run it either to the end
 * of the deal or to its finish. Calling them again on the same table plays the next round, which
 * builds on the ranks of the last, and many tests depend on that order. Two tests compare with
 * fixed results, so they also fail when a change is intended.
 */
#include <gtest/gtest.h>

#include "engine/engine_hooks.h"
#include "scripted_table.h"
#include "selfplay/computer_table.h"
#include "selfplay/random_play_checker.h"
#include "selfplay/random_seat.h"
#include "storage/crc32.h"
#include "support/device/heap_bytes.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

// Stops at INIT_ROUND, when the hands are complete and nothing has been played. A test can look at
// the deal there and then call FinishRound to go on from the same point.
void Deal(ComputerTable& table, std::string_view rule, int32_t seed = 1, bool isOverHand = true) {
    table.StartRound(RuleOf(rule), seed, isOverHand);
    while (table.game.process() != GxPhase::INIT_ROUND) {
    }
}

void PlayRound(ComputerTable& table, std::string_view rule) {
    table.StartRound(RuleOf(rule), 1);
    table.FinishRound();
}

// Shows the rank from the round before, not the current one; a seat without one prints NONE. A
// space follows each entry, the last included.
std::string PreviousRanksInSeatOrder(const GxGame& game) {
    std::string text;
    for (const GxPlayer* player : game.players) text += ToString(game.getRankZenkai(*player)) + " ";
    return text;
}

// Computed apart from this engine. If it changes, every saved round is lost.
TEST(Rounds, TheKnownRoundIsDealtAndPlayedAsAlways) {
    ComputerTable table;
    Deal(table, "");
    std::string hands;
    for (const GxPlayer* player : table.game.players) {
        hands += fmt::format("{}={} ", player->id, TextOf(player->hand()));
    }
    // The seats are listed as they sit, 3, 1, 0, 2, and not by id. The hands hold 13, 14, 13 and
    // 13 cards, which makes 53 with the one joker.
    EXPECT_EQ(hands,
              "3=H04,D04,S06,H06,D06,S07,S09,C10,D10,C11,H11,H13,C02 "
              "1=C03,S04,S05,H05,D05,D07,S08,D08,H09,S10,D11,C12,C01,D01 "
              "0=S03,D03,C04,C06,H07,C08,D09,S12,C13,D13,S01,H02,D02 "
              "2=H03,C05,C07,H08,C09,H10,S11,H12,D12,S13,H01,S02,JK1 ");

    table.FinishRound();
    EXPECT_EQ(table.RanksText(), "GORVEX=2 FUGO=1 HINMIN=3 DAIHINMIN=0");
    EXPECT_EQ(table.game.CreateResumeData(),
              FromHex("01360bac2a38013c2009c111c1000100000000000000000000000001000000020102292bff0101010201022d2fff0102"
                      "01023233ff0101010102000105ff0102000109ff0102000110ff010200011aff0102000124ff0102000128ff01020001"
                      "31ff010101010201030c0e0fff010101010201020607ff010201021417ff01020103080a0bff0101010102000104ff01"
                      "0200010dff0102000111ff0102000118ff010200011cff010200012cff0102000130ff010101010201022627ff010101"
                      "0102000119ff010200012aff0101010200012eff010101010200011eff010102000123ff0102000112ff0102000102ff"
                      "010101010201021634ff0102000120ff010102000101ff01010102000113ff010200011bff010200011dff0102000125"
                      "ff0101010201020003ff010201022122ff01010200011fff01"));
}

// The signature of every deal, event and answer, computed apart from this engine. A change of it breaks saved rounds or
// alters a computer player: compare the output of gorvex-selfplay before and after to find where.
TEST(Rounds, AThousandUnderAnyRulesAndStylesGoAsAlways) {
    struct RecordingTable : ComputerTable {
        // The tables come and go with each game but write into one record, which must outlive
        // them.
        explicit RecordingTable(BinaryWriter& record) : record(record) {}
        void onEvent(GxEventId id) override { record.Write(ToString(id)); }
        BinaryWriter& record;
    };
    constexpr int styleCount = 32;

    BinaryWriter record;
    // 250 games of four rounds make the thousand. Each game seeds its own dice, so one that
    // differs can be repeated without the games before it.
    for (int game = 0; game < 250; ++game) {
        Dice dice(game);
        const GxRuleNew rule = RandomRule(dice);
        RecordingTable table(record);
        // The order of the draws is part of the signature: one more draw, or one in another place,
        // shifts those that follow and changes the checksum.
        for (GxAI::Type& style : table.styles) {
            if (dice.OneIn(2)) style = static_cast<GxAI::Type>(dice.Below(styleCount));
        }
        for (bool& handicap : table.handicaps) handicap = dice.OneIn(4);
        for (int round = 0; round < 4; ++round) {
            const bool isOverHand = !dice.OneIn(5);
            table.StartRound(rule, game + round, isOverHand);
            table.FinishRound();
            // Added to the events of the round, so a different deal or answer shows even where the
            // same events were raised.
            record.WriteBytes(table.game.CreateResumeData());
        }
    }
    EXPECT_EQ(CRC32::Compute(record.bytes()), 0xF80DF2C3);
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, BreaksNoRule) {
    TestDevice device;
    // The four instances pass 0, 1000, 2000 and 3000, further apart than the 750, and can be run
    // one by one.
    const RandomPlayReport report = CheckRandomPlay(GetParam() * 1000, 750);
    EXPECT_GE(report.eventsSeen.size(), 38) << "the games no longer reach the rarer plays";
}
INSTANTIATE_TEST_SUITE_P(Rounds, RandomPlay, testing::Range(0, 4));

TEST(Deal, LaysCardsAsideButNeverAJokerOrTheStartCard) {
    // The counts are what an even deal leaves over, with at most 13 cards a seat under ON_13: 53
    // cards for four seats leave 1, 53 for five leave 3, 54 for three leave 54 - 39 = 15, and 52
    // for four leave none.
    const std::pair<const char*, size_t> cases[] = {
        {"blindCard=ON", 1},
        {"blindCard=ON_13 playerNum=5", 3},
        {"blindCard=ON_13 playerNum=3 jkNum=_2", 15},
        {"blindCard=ON_13 jkNum=_0", 0},
    };
    for (const auto& [rule, count] : cases) {
        for (int seed = 0; seed < 20; ++seed) {
            ComputerTable table;
            // Even seeds use the overhand shuffle and odd ones do not, so both ways of dealing are
            // covered.
            Deal(table, rule, seed, seed % 2 == 0);
            EXPECT_EQ(table.game.cardsBlind.size(), count) << rule;
            EXPECT_FALSE(CardSet(table.game.cardsBlind).intersects(CardSet::Jokers() | GxCard::D03)) << rule;
        }
    }
}

TEST(Deal, TheSeparatingShufflesShareOutTheStrongCards) {
    // The last column is the number of cards from weakestStrong upwards divided by the seats. From
    // S10 there are six numbers of four suits, 24 cards or 6 for each of four seats; from H09
    // there are 26, or 13 for each of two. There are no jokers, which would upset the count.
    const struct {
        const char* rule;
        bool isOverHand;
        GxCard weakestStrong;
        int each;
    } cases[] = {
        {"jkNum=_0 shuffle=Separate2", true, GxCard::S10, 6},
        {"jkNum=_0 shuffle=Separate3", true, GxCard::S12, 4},
        {"jkNum=_0 shuffle=Separate3", true, GxCard::S07, 9},
        {"jkNum=_0 playerNum=2", false, GxCard::H09, 13},
    };
    for (const auto& each : cases) {
        ComputerTable table;
        Deal(table, each.rule, 1, each.isOverHand);
        for (const GxPlayer* player : table.game.players) {
            EXPECT_EQ(std::ranges::count_if(player->hand(), [&](GxCard card) { return card >= each.weakestStrong; }),
                      each.each);
        }
    }
}

TEST(Deal, AHandicappedSeatGivesItsBestCardToTheUser) {
    ComputerTable table;
    // Set before the deal, in which the exchange takes place. With this seed and these rules JK1
    // would otherwise be with seat 2, as the known round shows. Seat 0 still has 13 cards, so it
    // gave one back.
    table.handicaps[2] = true;
    Deal(table, "");
    EXPECT_TRUE(table.game.FindPlayer(0)->HasHand(GxCard::JK1));
    EXPECT_EQ(table.game.FindPlayer(0)->HandCount(), 13);
}

TEST(Deal, TheServerCanSwitchTheOverhandShuffleOff) {
    TestDevice device;
    ComputerTable table;
    table.game.init({}, table);
    EXPECT_TRUE(table.game.isOverHand);
    // The first init shows the default; the hook has to be in place before the second, which reads
    // it anew.
    EngineHooks::instance().isOverHandDisabled = [] { return true; };
    table.game.init({}, table);
    EXPECT_FALSE(table.game.isOverHand);
}

TEST(Seats, ChangeByRankWithNewcomersInTheMiddle) {
    TestDevice device;
    const std::pair<const char*, const char*> cases[] = {
        {"playerNum=5 sekiGae=F2H", "GORVEX HEIMIN NONE NONE DAIHINMIN "},
        {"playerNum=5 sekiGae=H2F", "DAIHINMIN HEIMIN NONE NONE GORVEX "},
    };
    for (const auto& [rule, order] : cases) {
        ComputerTable table;
        // Three seats finish with three ranks, then two more join. They have no rank and sit
        // between the others in both directions of the rule.
        PlayRound(table, "playerNum=3");
        Deal(table, rule);
        EXPECT_EQ(PreviousRanksInSeatOrder(table.game), order);
    }
}

TEST(Seats, LeaveFromTheMiddleRanksAndTheUserStays) {
    ComputerTable table;
    PlayRound(table, "");
    // In the known round seat 2 wins and seat 0 comes last. The two in the middle leave, and the
    // winner moves up to id 1 but stays the same object, so the pointer is still good for the
    // comparison.
    const GxPlayer* winner = table.game.FindPlayer(2);
    Deal(table, "playerNum=2");
    EXPECT_EQ(PreviousRanksInSeatOrder(table.game), "DAIHINMIN GORVEX ");
    EXPECT_EQ(table.game.FindPlayer(1), winner);
}

TEST(Seats, ComeAndGoRoundAfterRoundWithoutTheTableGrowing) {
    TestDevice device;
    ComputerTable table;
    // Rounds alternate between two and five seats, so players leave or join each time. Both calls
    // end on a round of five, so the heap is measured with the same number of seats.
    const auto play = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) PlayRound(table, round % 2 == 0 ? "playerNum=2" : "playerNum=5");
    };
    play(20);
    const size_t warm = HeapBytes();
    // The margin of 65,536 bytes over 400 rounds means that a steady loss of some 164 bytes a
    // round would already fail; the first 20 let buffers reach their size.
    play(400);
    EXPECT_LT(HeapBytes(), warm + (64 << 10));
}

TEST(Retry, IsDealtWithTheResultOfTheRoundBefore) {
    ComputerTable table;
    PlayRound(table, "startType=DAIHINMIN");
    // Takes back the result of the only round so far, so the next deal finds no ranks although its
    // rule names one to start.
    table.game.RollbackRank();
    Deal(table, "startType=DAIHINMIN");
    EXPECT_EQ(PreviousRanksInSeatOrder(table.game), "NONE NONE NONE NONE ");
    table.FinishRound();

    Deal(table, "");
    const std::string before = PreviousRanksInSeatOrder(table.game);
    table.FinishRound();
    // Here an earlier result exists, so the repeated deal must see the ranks from before the round
    // taken back, not those it produced.
    table.game.RollbackRank();
    Deal(table, "");
    EXPECT_EQ(PreviousRanksInSeatOrder(table.game), before);
}

TEST(Retry, OfTheFirstRoundHasNoCataclysmEvenWhenForced) {
    struct ForcingTable : ComputerTable {
        bool IsDebugTenpen() override { return true; }
    } table;
    TestDevice device({.debugBuild = true});
    PlayRound(table, "");
    table.game.RollbackRank();
    PlayRound(table, "");
    // The round taken back and its repeat count as one, so this is the second round. Deal stops
    // just before the step in which the forced cataclysm appears.
    Deal(table, "");
    EXPECT_EQ(table.game.process(), GxPhase::TENPEN);
}

TEST(Skip, ThatFailsRanksTheSeatsAsTheyStand) {
    TestDevice device;
    ScriptedTable table({"kinshi", "S02 C01 JK1,H03 D01"});
    table.Play("S02");
    table.game.Skip({});
    // The failure is reported as one error and not thrown. The table must be the listener again
    // afterwards and the round must be over, so that play can continue from there.
    EXPECT_EQ(device.TakeErrors().size(), 1);
    EXPECT_EQ(table.game.listener, &table);
    EXPECT_EQ(table.game.process(), GxPhase::END_ROUND);
    // Seat 0 went out on the forbidden S02 and is placed last, while seat 1, which still holds its
    // card, is first.
    EXPECT_EQ(table.game.FindPlayer(1)->rank, GxRank::GORVEX);
    EXPECT_EQ(table.game.FindPlayer(0)->rank, GxRank::DAIHINMIN);
}

}  // namespace
}  // namespace gorvex::test
