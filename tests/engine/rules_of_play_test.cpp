/*
 * Plays short scripted rounds under chosen rules and compares the resulting line of events with
 * the expected one. Each case gives rule words, answers and a story; ScriptedTable feeds the
 * answers to the seats in turn, starting with seat 0, and stops when they run out or a play is
 * refused. ExpectStories keeps the default hands for effects on the field, while ExpectEndings
 * sets hands and earlier ranks for going out. The exchange tests also compare the hands
 * afterwards.
 */
#include <gtest/gtest.h>

#include "scripted_table.h"

namespace gorvex::test {
namespace {

struct Turns {
    const char* rule;
    const char* answers;
    const char* story;
};

// At a table where nobody runs out of cards.
void ExpectStories(std::initializer_list<Turns> cases) {
    // A new table for each case keeps locks, revolutions and hands from leaking into the next one.
    for (const Turns& each : cases) {
        EXPECT_EQ(ScriptedTable({.rule = each.rule}).Play(each.answers), each.story)
            << each.rule << ": " << each.answers;
    }
}

// Hands matter here: a seat goes out when the cards it plays are its last, so the setting must
// deal exactly those.
struct Ending {
    Setting setting;
    const char* answers;
    const char* story;
};

void ExpectEndings(std::initializer_list<Ending> cases) {
    for (const Ending& each : cases) {
        EXPECT_EQ(ScriptedTable(each.setting).Play(each.answers), each.story)
            << each.setting.rule << ": " << each.answers;
    }
}

// Turn order explains the endings. In the passOnce case seat 1 passes, seats 2, 3 and 0 play, and
// seat 1 is then passed over, giving next=2. The second overlap case turns hatigiri off because
// its run contains an eight, which would otherwise clear the field.
TEST(RulesOfPlay, WhatBeatsWhat) {
    ExpectStories({
        {"", "S05,H05 C09,D09", "next=2"},
        {"", "S05,H05 C05,D05", "illegal"},
        {"", "S05,H05 C09", "illegal"},
        {"", "S05 - - -", "CLEAR_FIELD next=0"},
        {"", "JK1 S02", "illegal"},
        {"", "JK1 S03", "illegal"},
        {"spade3", "JK1 S03", "SPADE3 CLEAR_FIELD next=1"},
        {"", "S03,S04,S05 H04,H05,H06", "next=2"},
        {"kaidanCanOverlap=false", "S03,S04,S05 H05,H06,H07", "illegal"},
        {"kaidanCanOverlap=false hatigiri=false", "S03,S04,S05 H06,H07,H08", "next=2"},
        {"downNumber", "H07 H06", "DOWN_NUMBER next=2"},
        {"downNumber", "H07 S06", "illegal"},
        {"passOnce", "S04 - S05 S06 S07", "next=2"},
    });
}

// Whether a revolution took hold is shown by what may follow: after four fives and three passes,
// S04 beats S09. The "!" counts only under kakumeiConfirm; without it the same answer still gives
// KAKUMEI. On three nines, three fours are refused but three sixes are accepted as a counter,
// after which tens beat sixes. After _666 an eight no longer clears the field.
TEST(RulesOfPlay, Revolutions) {
    ExpectStories({
        {"", "S5,C5,H5,D5 - - - S09 S04 JK1", "KAKUMEI CLEAR_FIELD next=3"},
        {"", "S5,C5,H5,D5 S4,C4,H4,D4", "KAKUMEI KAKUMEI_GAESHI next=2"},
        {"", "S5,C5,H5,D5 S6,C6,H6,D6", "KAKUMEI illegal"},
        {"kakumeiGaeshi=DELAY_KAKUMEI", "S5,C5,H5,D5 S6,C6,H6,D6", "KAKUMEI KAKUMEI_GAESHI next=2"},
        {"kakumeiGaeshi=ANYTHING", "S5,C5,H5,D5 S6,S7,S8,S9",
         "KAKUMEI KAIDAN_KAKUMEI KAKUMEI_GAESHI HATIGIRI CLEAR_FIELD next=1"},
        {"kakumeiGaeshi=NONE", "S11,C11,H11,D11", "KAKUMEI CLEAR_FIELD next=0"},
        {"kakumeiJk=false", "S5,C5,H5,JK1", "next=1"},
        {"kakumeiConfirm", "S5,C5,H5,D5!", "next=1"},
        {"", "S5,C5,H5,D5!", "KAKUMEI next=1"},
        {"emperor", "S3,C4,H5,D6", "EMPEROR KAIDAN_KAKUMEI KAKUMEI next=1"},
        {"_777 kakumeiJk=false jkKouka=ALL", "S7,C7,JK1", "_777 next=1"},
        {"_999", "S9,C9,H9 S4,C4,H4", "_999 illegal"},
        {"_999", "S9,C9,H9 S6,C6,H6 S10,C10,H10", "_999 KAKUMEI_GAESHI next=3"},
        {"_666", "S6,C6,H6 - - - S08", "_666 CLEAR_FIELD next=1"},
    });
}

// The final seat shows the effect. S09 turns the direction, so seat 3 plays S10 and seat 2 is
// next. Two fives skip seats 1 and 2; with jkKouka=LIMITED the joker adds a third skip, the turn
// comes back to seat 0 and the field clears. JBACK ends with its field, whereas JRETURN lasts
// through the following one: S04 still beats S05 there, and S07 beats S06 in the one after.
TEST(RulesOfPlay, CardEffects) {
    ExpectStories({
        {"", "S08", "HATIGIRI CLEAR_FIELD next=0"},
        {"kaidanKouka=false _7Watashi", "S6,S7,S8", "next=1"},
        {"", "S6,S7,JK1", "next=1"},
        {"jkKouka=ALL", "S6,S7,JK1", "HATIGIRI CLEAR_FIELD next=0"},
        {"_4tome", "S08 S4,H4", "HATIGIRI _4TOME CLEAR_FIELD next=1"},
        {"_4tome", "S08 S09", "HATIGIRI illegal"},
        {"sunaArashi", "S08 S09", "HATIGIRI illegal"},
        {"sunaArashi", "S08 - S3,C3,H3", "HATIGIRI SUNA_ARASHI CLEAR_FIELD next=2"},
        {"_99Sya _66", "S9,H9 S6,H6", "_99SYA CLEAR_FIELD _66 CLEAR_FIELD next=0"},
        {"", "S11 S04 - - - S05 S06", "JBACK CLEAR_FIELD next=3"},
        {"jReturn", "S11,C11,H11 - - - S05 S04 - - - S06 S07", "JRETURN CLEAR_FIELD CLEAR_FIELD next=3"},
        {"reverse", "S09 S10", "_9REVERSE next=2"},
        {"reverse _12Reverse jBack=false kakumei=false", "S9,S10,S11,S12", "_9REVERSE next=3"},
        {"skip", "S5,H5,JK1", "_5SKIP SKIP SKIP next=3"},
        {"skip jkKouka=LIMITED", "S5,H5,JK1", "_5SKIP SKIP SKIP SKIP CLEAR_FIELD next=0"},
        {"skip _13Skip", "S13", "_13SKIP SKIP next=2"},
    });
}

// With shibariMai=_2 a lock needs two matches in a row: S04 S05 S07 locks, but H06 breaks the
// chain, and S07 S09 is then just one match. A joker may follow a lock without lifting it, as the
// refused S9,D9 shows. KATA locks on one shared suit of a pair, where the default needs both.
TEST(RulesOfPlay, Locks) {
    ExpectStories({
        {"shibari", "S04 S06 H07", "SHIBARI_SUIT illegal"},
        {"shibari", "S04 S06 JK1", "SHIBARI_SUIT next=3"},
        {"shibari shibariMai=_2", "S04 S05 H06 S07 S09", "next=1"},
        {"shibari shibariMai=_2", "S04 S05 S07", "SHIBARI_SUIT next=3"},
        {"shibari", "S4,H4 S6,H6 S7,JK1 S9,D9", "SHIBARI_SUIT illegal"},
        {"shibari", "S4,H4 S6,D6", "next=2"},
        {"shibari ryouShiba=OFF", "S4,H4 S6,H6", "next=2"},
        {"shibari ryouShiba=KATA", "S4,H4 S6,D6 S7,D7 S9,H9", "SHIBARI_SUIT SHIBARI_SUIT illegal"},
        {"shibari shibariKazu", "S04 H05 D07", "SHIBARI_NUMBER illegal"},
        {"shibari shibariKazu", "S04 H05 H06", "SHIBARI_NUMBER SHIBARI_GEKI next=3"},
        {"shibari shibariGeki", "S04 H05", "next=2"},
        {"shibari shibariGeki", "S04 S05", "SHIBARI_GEKI next=2"},
    });
}

// Forbidden finishes fill the places from the bottom: seat 0 becomes DAIHINMIN and seat 1, next to
// break the rule, HINMIN. In the spade3 case JK1 is not in seat 0's dealt hand, so S01 stays
// behind and only seat 1 goes out. The cases with earlier ranks set swapType=OFF, since an
// exchange would use up the answer meant as a play. With previous {3, 2, 1, 0} the winner had been
// last, so the other seats' places are turned around too.
TEST(RulesOfPlay, GoingOut) {
    ExpectEndings({
        {{"", "S05 C01 H01"}, "S05 - -", "0:GORVEX CLEAR_FIELD next=1"},
        {{"agariNagashi", "S05 C01 H01"}, "S05", "0:GORVEX CLEAR_FIELD next=1"},
        {{"", "S05 C06 H01"}, "S05 C06", "0:GORVEX 1:HEIMIN 2:DAIHINMIN"},
        {{"kinshi", "S02 JK1 H01 D01"}, "S02 JK1", "KINSHI_AGARI 0:DAIHINMIN KINSHI_AGARI 1:HINMIN next=2"},
        {{"kinshi", "S13,S01,S02 C01"}, "S13,S01,S02", "0:GORVEX 1:DAIHINMIN"},
        {{"kinshi kinshi2or3=HARD", "S13,S01,S02 C01"}, "S13,S01,S02", "KINSHI_AGARI 0:DAIHINMIN 1:GORVEX"},
        {{"kinshi kinshiJk=HARD", "S05,JK1 C01"}, "S05,JK1", "KINSHI_AGARI 0:DAIHINMIN 1:GORVEX"},
        {{"kinshi", "S08 C01"}, "S08", "HATIGIRI KINSHI_AGARI 0:DAIHINMIN 1:GORVEX"},
        {{"kinshi spade3 kinshiSupe3=NORMAL", "S01 S03"}, "JK1 S03", "SPADE3 KINSHI_AGARI 1:DAIHINMIN 0:GORVEX"},
        {{"miyakoOti swapType=OFF", "S05 C01 H01 D01", {1, 0, 2, 3}}, "S05", "0:GORVEX MIYAKOOTI 1:DAIHINMIN next=2"},
        {{"miyakoOti gekokujyou swapType=OFF", "S05 C01 H01 D01", {3, 2, 1, 0}},
         "S05",
         "0:GORVEX GEKOKUJYOU 1:FUGO 2:HINMIN 3:DAIHINMIN"},
    });
}

// The number asked for is limited by what is left: two sevens played from S7,H7,S9 ask for one
// card. In the long run H3 is passed on, H4 is discarded and H5 names the number to bomb, leaving
// H6 so that seat 0 stays in. A bomb can empty several hands, which then finish in turn order from
// the player: 0, 1, 3.
TEST(RulesOfPlay, EffectsThatShedCards) {
    ExpectEndings({
        {{"_7Watashi", "S7,H7,S9 C01"}, "S7,H7", "_7WATASHI ask=0,_7WATASHI,1"},
        {{"_7Watashi", "S7,S9 C01 H01"}, "S7 -", "_7WATASHI next=1"},
        {{"_7Watashi kinshi kinshi7watashi", "S7,S9 C01"}, "S7 S9", "_7WATASHI KINSHI_AGARI 0:DAIHINMIN 1:GORVEX"},
        {{"_7Watashi _10Sute _12Bomber kakumei=false", "H3,H4,H5,H6 C01"},
         "S7,S8,S9,S10,S11,S12 H3 H4 H5",
         "HATIGIRI _7WATASHI _10SUTE _12BOMBER CLEAR_FIELD next=0"},
        {{"_12Bomber", "S5 C5 H01 D5"}, "S12 S5", "_12BOMBER 0:GORVEX 1:FUGO 3:HINMIN 2:DAIHINMIN"},
        {{"_12Bomber kinshi kinshi12Bomber=HARD", "S01 C5 H01 D01"},
         "S12 S5",
         "_12BOMBER KINSHI_AGARI 1:DAIHINMIN next=2"},
    });
}

TEST(Exchange, MovesTheGiftsOfEachPair) {
    const char* hands = "S3,S4,S5 C3,C4 H3,H13 D3,D2,JK1,JK2";
    const struct {
        const char* rule;
        const char* answers;
        const char* story;
        const char* handsAfter;
    } cases[] = {
        {"", "S3,S4 C3", "next=0", "S05,JK1,JK2 C04,H13 C03,H03 S03,D03,S04,D02"},
        {"swapWithoutJk", "S3,S4 C3", "next=0", "D03,S05,D02 C04,H13 C03,H03 S03,S04,JK1,JK2"},
        {"chooseDaihinmin", "S3,S4 C3 H13", "ask=3,SWAP_HINMIN,2", "S03,S04,S05 C03,C04 H03,H13 D03,D02,JK1,JK2"},
        {"swapType=MORAU_WATASU", "S3,JK1 H13", "next=0", "S04,S05,JK2 C03,C04 H03,H13 S03,D03,D02,JK1"},
    };
    for (const auto& each : cases) {
        ScriptedTable table({each.rule, hands, {0, 1, 2, 3}});
        EXPECT_EQ(table.Play(each.answers), each.story) << each.rule;
        EXPECT_EQ(table.Hands(), each.handsAfter) << each.rule;
    }
    // One card where two are due is an error, not a question asked again.
    EXPECT_THROW(ScriptedTable({"", hands, {0, 1, 2, 3}}).Play("S3"), std::runtime_error);
}

TEST(Exchange, GivesWayToTheCataclysmWhenTheLastPlaceHoldsNothingAboveTen) {
    // Ten is still low enough, so whole hands change places and play starts without an exchange.
    // With C11 instead, seat 0 is asked for its two gifts as usual.
    ScriptedTable weak({"tenpen", "S2,JK1 C3,C10", {0, 1}});
    EXPECT_EQ(weak.Play(""), "TENPEN next=0");
    EXPECT_EQ(weak.Hands(), "C03,C10 S02,JK1");
    EXPECT_EQ(ScriptedTable({"tenpen", "S2,JK1 C3,C11", {0, 1}}).Play(""), "ask=0,SWAP,2");
}

}  // namespace
}  // namespace gorvex::test
