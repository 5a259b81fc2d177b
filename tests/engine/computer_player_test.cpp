/*
 * Checks the decisions of the computer player, one situation to a table row. A row is dealt to a
 * scripted table, the AI is bound to a seat there, and its answer is compared as text. The first
 * test asks for a play, the second for cards to give or to bomb. Both run as a debug build, in
 * which a fault inside the AI throws instead of being answered quietly. The last test covers that
 * difference itself.
 */
#include <gtest/gtest.h>

#include "engine/gx_ai.h"
#include "scripted_table.h"
#include "storage/bug_reporter.h"
#include "support/device/test_device.h"

namespace gorvex::test {
namespace {

using Style = GxAI::Type;

// Large enough not to be feared, and with nothing that the cases play.
constexpr char rivalHand[] = "D03,D04,D07,D09,D13";

// Several rows come in pairs that change one thing, such as the style, the rule or the rival's
// hand, so that the different answer can be put down to it. With S03,S10,H10,C12,D12 against H06
// the AI passes, but once the rival holds only two cards it breaks its tens and plays S10.
TEST(ComputerPlayer, ChoosesItsPlay) {
    // Rows name their fields and may leave out those with a default; why, hand and play have none
    // and would be null.
    const struct {
        const char* why;
        const char* rule = "";
        const char* hand;
        const char* field = "";  // the answers before, from the rival's lead
        const char* rival = rivalHand;
        Style style = Style::None;
        const char* play;
    } cases[] = {
        {.why = "nothing beats the field", .hand = "S04,S05", .field = "H09", .play = "-"},
        {.why = "goes out when it can", .hand = "S05,H05,JK1", .style = Style::Yowai, .play = "S05,H05,JK1"},
        {.why = "goes out through a 7-pass", .rule = "_7Watashi", .hand = "S04,S07", .play = "S07"},
        {.why = "goes out through a 12-bomber", .rule = "_12Bomber", .hand = "S04,H04,S12", .play = "S12"},
        {.why = "keeps a card to go out with",
         .rule = "kinshi",
         .hand = "S05,S02",
         .style = Style::Yowai,
         .play = "S02"},
        {.why = "must lead even a forbidden finish",
         .rule = "kinshi _7Watashi watashiNumManual=false",
         .hand = "S02",
         .style = Style::Yowai,
         .play = "S02"},
        {.why = "leads its largest play", .hand = "S03,S09,H09,C13", .play = "S09,H09"},
        {.why = "the weak style leads a single", .hand = "S03,S09,H09,C13", .style = Style::Yowai, .play = "S03"},
        {.why = "the weak style follows the reversed order",
         .hand = "S03,S09,JK1",
         .field = "H11",
         .style = Style::Yowai,
         .play = "S09"},
        {.why = "does not break a pair", .hand = "S03,S10,H10,C12,D12", .field = "H06", .play = "-"},
        {.why = "but does to stop a seat going out",
         .hand = "S03,S10,H10,C12,D12",
         .field = "H06",
         .rival = "D03,D04",
         .play = "S10"},
        {.why = "leads a winning line", .hand = "S05,H08,S02", .play = "H08"},
        {.why = "unless its style sees none", .hand = "S05,H08,S02", .style = Style::NoTumi, .play = "S05"},
        {.why = "holds a strong pair back", .hand = "S04,H06,C10,S02,H02", .play = "S04"},
        {.why = "unless its style spends it",
         .hand = "S04,H06,C10,S02,H02",
         .style = Style::StrongFirst,
         .play = "S02,H02"},
        {.why = "revolts with a weak hand", .hand = "S04,H05,C07,S10,C10,H10,D10", .play = "S10,C10,H10,D10"},
        {.why = "but spends its 2 first", .hand = "S04,H05,C06,S10,C10,H10,D10,S02", .play = "S02"},
        {.why = "not with an average hand", .hand = "S06,H09,C12,S10,C10,H10,D10", .play = "S06"},
        {.why = "nor against its style",
         .hand = "S04,H05,C07,S10,C10,H10,D10",
         .style = Style::NotKakumei,
         .play = "S04"},
        {.why = "completes a lock", .rule = "shibari", .hand = "S04,S07,H10", .field = "H06", .play = "H10"},
        {.why = "keeps what is strong after an 11-back", .hand = "S04,H06,C10", .field = "H11", .play = "S04"},
    };
    TestDevice device({.debugBuild = true});
    for (const auto& each : cases) {
        // The first hand belongs to the seat that leads. With an empty field that is the AI's own;
        // otherwise the rival leads the field and the AI answers from the second seat.
        const bool leads = *each.field == '\0';
        const std::string hands = fmt::format("{} {}", leads ? each.hand : each.rival, leads ? each.rival : each.hand);
        ScriptedTable table({each.rule, hands});
        table.Play(each.field);
        GxAI ai;
        // Bound only after the field is played, because playerCurrent must by then have moved on
        // to the seat that is to answer.
        ai.Reset(table.game, *table.game.playerCurrent, each.style);
        const GxMove move = ai.getAction();
        // A pass has no cards to print, so the table writes it as "-".
        EXPECT_EQ(move.action == GxAction::PASS ? "-" : TextOf(move.meld), each.play) << each.why;
    }
}

// The count asked for is not always met: with S04,S02 and two cards to pass on, the AI gives only
// S02, since keeping that card would leave a forbidden finish. Where the rule fixes the number,
// both go.
TEST(ComputerPlayer, ChoosesItsCards) {
    using enum GxGetCardsType;
    // For _12BOMBER, num counts numbers and not cards: S04,JK1 names the 4s and the joker, which
    // clears S04,H04,JK1 completely. A pair is otherwise spared, so C06,S09 go before the 4s.
    const struct {
        const char* why;
        const char* rule;
        const char* hand;
        GxGetCardsType type;
        int num;
        const char* cards;
    } cases[] = {
        {"gives its weakest singles", "kaidan=false", "S04,H05,C06,S09,H11,S02,JK1", SWAP, 2, "S04,H05"},
        {"keeps a pair and the start card", "", "D03,S04,H04,C06,S09,H11", SWAP, 2, "C06,S09"},
        {"keeps cards with effects", "_7Watashi skip", "S05,H07,C09,S13", _7WATASHI, 1, "C09"},
        {"gives the first joker of two", "", "S04,S02,JK1,JK2", SWAP_HINMIN, 1, "JK1"},
        {"keeps jokers where it may", "swapWithoutJk", "S04,S01,S02,JK1", SWAP_HINMIN, 2, "S01,S02"},
        {"avoids a forbidden finish", "kinshi kinshi7watashi", "S04,S02", _7WATASHI, 2, "S02"},
        {"unless it has no say", "kinshi kinshi7watashi watashiNumManual=false", "S04,S02", _7WATASHI, 2, "S04,S02"},
        {"bombs its lone numbers", "", "S04,H04,C06,S09,S02", _12BOMBER, 2, "C06,S09"},
        {"bombs everything to go out", "", "S04,H04,JK1", _12BOMBER, 2, "S04,JK1"},
    };
    TestDevice device({.debugBuild = true});
    for (const auto& each : cases) {
        const std::string hands = fmt::format("{} C03,D04,D07,D09,D13", each.hand);
        ScriptedTable table({each.rule, hands});
        GxAI ai;
        // The AI's hand is dealt first, so it is seat 0, and its cards are asked for directly
        // without a play before.
        ai.Reset(table.game, *table.game.FindPlayer(0), Style::None);
        EXPECT_EQ(TextOf(ai.getCards(each.num, each.type)), each.cards) << each.why;
    }
}

// Two cards are asked of a seat that holds one. An ordinary build logs the fault and hands over
// the single card, so the round can go on; a debug build throws for the same call.
TEST(ComputerPlayer, AFaultIsLoggedAndAnsweredButRaisedInADebugBuild) {
    ScriptedTable table({"", "S04 C01"});
    GxAI ai;
    ai.Reset(table.game, *table.game.FindPlayer(0), Style::None);

    TestDevice device;
    EXPECT_EQ(TextOf(ai.getCards(2, GxGetCardsType::SWAP)), "S04");
    EXPECT_NE(BugReporter::instance().logBuffer().find("invalid count swapNum=2,cards.Count=1"), std::string::npos);

    device.options.debugBuild = true;
    // The changed option is followed by a restart of the device before the same AI is asked again.
    device.Restart();
    EXPECT_THROW(ai.getCards(2, GxGetCardsType::SWAP), std::runtime_error);
}

}  // namespace
}  // namespace gorvex::test
