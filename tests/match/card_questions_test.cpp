// Every question that is not a turn, answered by taps.
#include "match/match_fixture.h"

namespace gorvex::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

CardSet OwnHand(const Match& match) {
    return match.control().playerUser().handSet();
}

// Answers with the button, and checks that the table shows what the engine then has.
void Confirm(Match& match, std::string_view button) {
    // The tap starts the answer, and the hand is compared once the next question is due; before
    // that the sprites may still be on their way.
    match.game.Tap(button);
    match.player.WaitForQuestion();
    EXPECT_EQ(match.player.HandMismatch(), "");
    EXPECT_EQ(match.errorLog(), "");
}

void ExpectPrompt(Match& match, std::string_view text, std::string_view shot) {
    match.game.Run(0.5);
    EXPECT_TRUE(match.game.ShowsText(text)) << text;
    match.game.Shot(shot);
}

TEST(Exchange, TheRichChooseFreely) {
    // Both kinds of exchange must end with the same hand. They differ in what the player sees
    // while choosing, which the check of S02 and H02 below tells apart.
    for (const auto type : {GxRuleNew::EnumSwapType::DOUJI, GxRuleNew::EnumSwapType::MORAU_WATASU}) {
        Match match;
        match.rule().swapType = type;
        // A rank from the round before makes this a second round, so it opens with the exchange
        // instead of a turn.
        ASSERT_EQ(match.Deal({"D03,S04,S09,C13", "C05,H06,S02,H02"}, GxRank::GORVEX), Question::Swap);
        ExpectPrompt(match, "交換するカードを\r\n２枚選んでください。", "swap");
        // With DOUJI the opponent's twos arrive at the confirmation; with the other type they
        // already lie in the hand while the player chooses what to give back.
        EXPECT_EQ(match.player.input().hand().contains(Cards("S02,H02")), type != GxRuleNew::EnumSwapType::DOUJI);

        match.player.Choose(Cards("S04"));
        // One card of two is not enough to confirm, so the button that takes the pick back is the
        // one shown.
        EXPECT_THAT(match.Buttons(), ElementsAre("Cancel"));
        match.player.Choose(Cards("S09"));
        EXPECT_EQ(match.Bright(), Cards("S04,S09"));
        Confirm(match, "Swap/Koukan");
        EXPECT_EQ(OwnHand(match), Cards("D03,C13,S02,H02"));
    }
}

TEST(Exchange, ThePoorOnlyConfirm) {
    Match match;
    ASSERT_EQ(match.Deal({"D03,S09,C01,S02", "C05,H06,S13,H13"}, GxRank::DAIHINMIN), Question::Swap);
    ExpectPrompt(match, "選ばれたカードが\r\n２枚交換されます。", "swap_fixed");
    // C01 and S02 were selected for the player as the strongest of the four cards. A tap on one of
    // them must not take it out of the selection.
    match.game.Tap(match.player.SpriteOf(GxCard::S02));
    EXPECT_EQ(match.player.input().selection(), Cards("C01,S02"));
    EXPECT_THAT(match.Buttons(), ElementsAre("Koukan"));
    Confirm(match, "Swap/Koukan");
    EXPECT_FALSE(OwnHand(match).intersects(Cards("C01,S02")));
}

// Three twos are of equal strength, so the player decides which of them go. If the joker has to go
// too, it fills one of the two places and a single two is left to choose; if it is kept, two twos
// are chosen.
TEST(Exchange, ThePoorChooseAmongEquals) {
    for (const bool keepsJoker : {false, true}) {
        Match match;
        match.rule().chooseDaihinmin = true;
        match.rule().swapWithoutJk = keepsJoker;
        match.Deal({"D03,S01,S02,C02,H02,JK1", "C05,H06,S13,H13"}, GxRank::DAIHINMIN);
        const CardSet forced = keepsJoker ? CardSet{} : Cards("JK1");
        EXPECT_EQ(match.Bright(), Cards("S02,C02,H02") | forced);

        match.player.Choose(Cards("S02"));
        // Cancel takes back the player's own pick and leaves the forced joker selected, so the
        // next choice starts from the same state as the first.
        match.game.Tap("Swap/Cancel");
        EXPECT_EQ(match.player.input().selection(), forced);
        match.player.Choose(Cards(keepsJoker ? "C02,H02" : "H02"));
        Confirm(match, "Swap/Koukan");
        // With the joker kept, C02 and H02 go, and S02 and JK1 stay. Otherwise JK1 and H02 go, and
        // S02 and C02 stay.
        EXPECT_EQ(OwnHand(match) & Cards("S02,C02,H02,JK1"), Cards(keepsJoker ? "S02,JK1" : "S02,C02"));
    }
}

TEST(Exchange, ACataclysmTurnsBothHandsOver) {
    Match match;
    match.rule().tenpen = true;
    match.Open([](GameControlDebug& debug) {
        debug.start2R = debug.forceTenpen = true;
        debug.userRankZenkai = GxRank::DAIHINMIN;
    });
    // The first hand has to be read as soon as the input is initialized; by the time of the first
    // question the new hand has replaced it, and there would be nothing to compare.
    match.game.RunUntil([&] { return match.player.input().initialized; });
    const CardSet dealt = match.player.input().hand();
    match.player.WaitForQuestion();
    EXPECT_FALSE(match.player.input().hand().intersects(dealt));
    EXPECT_EQ(match.player.HandMismatch(), "");
    for (const auto& card : match.player.input().tefuda->cards()) EXPECT_TRUE(match.game.CanTap(card));
}

// Describes passing on and discarding as data, so that the same tests run for both. The member
// pointers name the rule that switches the effect on and the one that lets the player give fewer
// cards. The opponent gains two cards when they are passed to it and none when they are discarded.
struct GiftCase {
    bool GxRuleNew::* effect;
    bool GxRuleNew::* manual;
    const char* play;
    const char* button;
    const char* verb;
    int opponentGains;
};
constexpr GiftCase gifts[] = {
    {&GxRuleNew::_7Watashi, &GxRuleNew::watashiNumManual, "S07,H07", "Watasu", "渡す", 2},
    {&GxRuleNew::_10Sute, &GxRuleNew::suteNumManual, "S10,H10", "Suteru", "捨てる", 0},
};

// Plays a pair and stops at the question it raises, which asks for two cards to match the pair.
// D03, S04 and C13 are left to choose from, and the prompt adds "up to" when the number is free.
void PlayGift(Match& match, const GiftCase& gift, bool manual) {
    match.rule().*gift.effect = true;
    match.rule().*gift.manual = manual;
    match.Deal({std::string("D03,S04,C13,") + gift.play, "C05,H06,S09"});
    match.Play(gift.play);
    ExpectPrompt(match, std::string(gift.verb) + "カードを２枚" + (manual ? "まで\r\n" : "\r\n"), gift.button);
}

TEST(PassAndDiscard, TakeExactlyTheirNumber) {
    for (const GiftCase& gift : gifts) {
        Match match;
        PlayGift(match, gift, false);
        // Without a free number neither passing nor confirming is offered at zero cards, and one
        // card brings up Cancel alone.
        EXPECT_THAT(match.Buttons(), IsEmpty());
        match.player.Choose(Cards("D03"));
        EXPECT_THAT(match.Buttons(), ElementsAre("Cancel"));
        match.player.Choose(Cards("S04"));
        Confirm(match, std::string("Watashi/") + gift.button);
        EXPECT_EQ(OwnHand(match), Cards("C13"));
        // The opponent starts with three cards, so it ends with five after the pass and three
        // after the discard.
        EXPECT_EQ(match.control().players().back()->HandCount(), 3 + gift.opponentGains);
    }
}

TEST(PassAndDiscard, TakeFewerOrNoneWhereTheRulesAllow) {
    for (const GiftCase& gift : gifts) {
        for (const bool givesOne : {false, true}) {
            Match match;
            PlayGift(match, gift, true);
            if (givesOne) match.player.Choose(Cards("S04"));
            // Choosing nothing is answered with the Pass button, while one card out of the
            // possible two is confirmed with the button of the effect itself.
            Confirm(match, std::string("Watashi/") + (givesOne ? gift.button : "Pass"));
            EXPECT_EQ(OwnHand(match), Cards(givesOne ? "D03,C13" : "D03,S04,C13"));
        }
    }
}

TEST(Bomber, TakesTheNamedNumbersFromEveryHand) {
    Match match;
    match.rule()._12Bomber = true;
    match.Deal({"D03,S04,S12,H12,C13", "C04,H06,S09,C10,JK1"});
    ASSERT_EQ(match.Play("S12,H12"), Question::Bomber);
    // Numbers are named here instead of cards, so the whole hand is dark while the question is
    // open.
    EXPECT_TRUE(match.Bright().empty());
    EXPECT_THAT(match.Buttons(), ElementsAre("Suteru", "Pass"));
    match.game.Tap("Bomber/Suteru");
    EXPECT_EQ(match.player.question(), Question::Bomber) << "nothing is named yet";

    // Holding Peek hides the number window, so it has to be released before the number keys can be
    // tapped.
    match.game.Press(match.game.PointOn(match.game.Find("Peek")));
    EXPECT_FALSE(match.game.IsShown("BomberPanel/Window"));
    match.game.Release();

    // Two twelves allow two numbers. Four and the joker are taken, which removes S04 from the
    // human, and C04 and JK1 from the opponent; the nine comes third, so S09 stays.
    for (const char* key : {"Number4", "NumberJOKER", "Number9"}) match.game.Tap(key);
    ExpectPrompt(match, "捨てる数字を[ffff00]2個[ffffff]まで", "bomber");
    Confirm(match, "Bomber/Suteru");
    EXPECT_EQ(OwnHand(match), Cards("D03,C13"));
    EXPECT_EQ(match.control().players().back()->handSet(), Cards("H06,S09,C10")) << "the third number was ignored";
}

TEST(Bomber, MovesASinglePickAndMayBePassed) {
    for (const bool passes : {false, true}) {
        Match match;
        match.rule()._12Bomber = true;
        match.Deal({"D03,S04,S12,C13", "C05,H06"});
        match.Play("S12");
        // A single twelve allows one number, and the second key moves the pick from three to four.
        // D03 therefore survives and S04 goes.
        for (const char* key : {"Number3", "Number4"}) match.game.Tap(key);
        if (passes) match.game.Tap("Bomber/Cancel");
        Confirm(match, passes ? "Bomber/Pass" : "Bomber/Suteru");
        EXPECT_EQ(OwnHand(match), Cards(passes ? "D03,S04,C13" : "D03,C13"));
    }
}

TEST(Revolution, IsAskedAboutWithThePlayOnThePile) {
    for (const bool yes : {false, true}) {
        Match match;
        match.rule().kakumeiConfirm = true;
        match.Deal({"D03,S05,C05,H05,D05,C13", "C04,H06"});
        ASSERT_EQ(match.Play("S05,C05,H05,D05"), Question::Kakumei);
        ExpectPrompt(match, "革命しますか？", "kakumei_question");
        // The four fives already lie on the pile while the question is open; the answer decides
        // about the revolution, not about the play.
        EXPECT_EQ(match.table().sutefuda->sutefudas().size(), 4u);
        EXPECT_TRUE(match.Bright().empty());

        Confirm(match, yes ? "Kakumei/Yes" : "Kakumei/No");
        EXPECT_EQ(match.engine().isKakumei(), yes);
        EXPECT_EQ(match.table().fieldStatus->kakumei->activeSelf(), yes);
    }
}

}  // namespace
}  // namespace gorvex::test
