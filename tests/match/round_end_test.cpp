// The result panel, and the ways from it into the next round.
#include <algorithm>
#include <cmath>

#include "match/layout/table_parts.h"
#include "match/match_fixture.h"
#include "match/result/round_result.h"
#include "platform/graphics/screen_capture.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/retry_flag.h"
#include "progress/user_name.h"
#include "progress/win_count_manager.h"

namespace gorvex::test {
namespace {

// Lists the opponents in the order of the roster, so comparing two lists notices a changed seat as
// well as a changed opponent.
std::vector<int> RosterIds() {
    std::vector<int> ids;
    for (const NpcManager::Npc npc : NpcManager::instance().currentNpcs()) ids.push_back(npc->id);
    return ids;
}

void ExpectTheRosterAtTheTable(const Match& match) {
    const auto& roster = NpcManager::instance().currentNpcs();
    const auto& views = match.control().playerViews();
    // The first view belongs to the human, so the opponent at i in the roster sits at view i + 1.
    // The sizes are asserted first because the loop below indexes by them.
    ASSERT_EQ(views.size(), roster.size() + 1);
    for (size_t i = 0; i < roster.size(); ++i) {
        EXPECT_EQ(views[i + 1]->labelName->text(), roster[i]->name);
        EXPECT_NEAR(views[i + 1]->node().localPosition().y, 0, 1);
    }
    const auto isShown = [](const auto& view) { return view->activeSelf(); };
    // The table keeps views for seats that are not in use. Counting the active ones notices a seat
    // left standing after the number of players went down.
    EXPECT_EQ(std::ranges::count_if(match.table().playerViews, isShown), std::ssize(views));
}

// The opponent goes out with its only card.
void Lose(Match& match) {
    // The opponent holds D03 and therefore leads, which empties its hand at once. The round is
    // over before the human is asked anything, hence no question.
    ASSERT_EQ(match.Deal({"S04,S05", "D03"}), Question::None);
}

TEST(Result, OffersThePrizeMachineOnlyWithANormalSet) {
    for (const bool isLimited : {true, false}) {
        Match match;
        match.game.world().AddScreen("Gacha", [](Node&) {});
        // Gives data to the sets of one kind and takes it from the others, so the two runs differ
        // in nothing but the kind of set that is available.
        for (auto& set : CollectionManager::instance().itemSetList) set.hasData = set.isLimited == isLimited;
        match.config().gacha = true;
        // The win below makes it 7, and the panel then announces the bonus as three wins away, at
        // 10.
        WinCountManager::instance().SetWinCount(6);
        match.rule().playerNum = 5;
        match.Open();
        match.player.WinRound();
        match.game.Run(1);
        match.game.Shot(isLimited ? "result_win" : "result_gacha");
        EXPECT_EQ(match.game.IsShown("RoundResult/Gacha"), !isLimited);
        EXPECT_EQ(match.game.IsShown("RoundResult/Next"), isLimited);
        EXPECT_FALSE(match.game.IsShown("RoundResult/Retry"));
        EXPECT_TRUE(match.game.ShowsText("あと3勝で次の連勝ボーナス"));
    }
}

TEST(Result, ARoundPreparedForThePrizeMachineIsPaidOnComingBack) {
    Match match;
    match.Open();
    match.player.WinRound();
    const std::vector<int> before = RosterIds();
    // Prepares the next round without spending a heart: 4 are left here, and the fourth is spent
    // when the table opens again, which leaves 3.
    match.control().SetNextRound();
    EXPECT_TRUE(GameProgress::isNextRound());
    EXPECT_EQ(Life::instance().num(), 4);

    match.Open();
    EXPECT_EQ(match.player.WaitForQuestion(), Question::Swap);
    EXPECT_EQ(Life::instance().num(), 3);
    // A higher id than those before shows that a new opponent has joined, so the roster for the
    // next round was drawn too.
    EXPECT_GT(std::ranges::max(RosterIds()), std::ranges::max(before));
    ExpectTheRosterAtTheTable(match);
}

TEST(Result, StaysWithoutAHeart) {
    Match match;
    Lose(match);
    match.game.Run(1);
    match.game.Shot("result_lose");
    // The hearts are taken away after the round has ended, so it is the step into the next round
    // that fails.
    Life::instance().numFree = 0;
    match.game.Tap("RoundResult/Next");
    match.game.TapWhenReady("No");
    match.game.Run(1);
    EXPECT_TRUE(match.player.isResultShown());
}

// Relative luminance, as the WCAG defines it.
double Luminance(const uint8_t* rgb) {
    // Undoes the gamma curve of one channel. 0 becomes 0 and 255 becomes 1, so black has a
    // luminance of 0 and white, the sum of the three weights, of 1.
    const auto linear = [](uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A word against what lies behind it: most of the box around it is backing, so its median is the backing's
// luminance, and the strokes are the lightest (or, for dark letters, the darkest) twentieth of it.
double ContrastOfWord(const Image& shot, Rect box, Vec2 view) {
    // The margin adds more of the backing to the sample, so that the strokes stay in the minority
    // and the median falls on the backing.
    box = Rect{box.min - Vec2{12, 6}, box.max + Vec2{12, 6}};
    const float scale = static_cast<float>(shot.width) / view.x;
    std::vector<double> luminances;
    // World coordinates start in the middle of the view with y going up, while image rows count
    // down from the top, so the upper edge of the box gives the first row. With a view 1000 high
    // at scale 1, a box from y 100 to 140 covers rows 360 to 399.
    for (int y = static_cast<int>((view.y / 2 - box.max.y) * scale); y < (view.y / 2 - box.min.y) * scale; ++y) {
        for (int x = static_cast<int>((box.min.x + view.x / 2) * scale); x < (box.max.x + view.x / 2) * scale; ++x) {
            luminances.push_back(Luminance(shot.pixel(x, y)));
        }
    }
    std::ranges::sort(luminances);
    // Picks from the sorted values by share: of 201 pixels, 0.5 gives index 100 and 0.95 gives
    // index 190. Stepping in from the ends keeps single stray pixels from deciding the result.
    const auto at = [&](double share) { return luminances[static_cast<size_t>(share * (luminances.size() - 1))]; };
    // The word may be lighter or darker than its backing. The side with the greater contrast is
    // taken as the strokes.
    return std::max(Contrast(at(0.95), at(0.5)), Contrast(at(0.05), at(0.5)));
}

TEST(Result, EveryRankReadsOnTheRowsOfBothKinds) {
    Match match;
    match.rule().playerNum = 5;
    match.Open();
    match.player.WinRound();
    match.game.Run(5);  // the sparkles over the first place have gone
    const Vec2 view = match.game.world().viewSize();
    const auto& rows = match.game.FindComponent<RoundResult>()->playerViews;
    for (const bool isPlayers : {false, true}) {
        // Marks all rows as the player's or none, so that each rank is measured on both backings
        // although a real result has a single row of the player's.
        for (const auto& row : rows) row->ownMark->SetActive(isPlayers);
        // The changed marks have to be drawn before the picture is taken, or it would show the
        // rows of the pass before.
        match.game.Step();
        const Image shot = ScreenCapture::Take();
        for (const auto& row : rows) {
            EXPECT_GE(ContrastOfWord(shot, row->rankSp->worldRect(), view), 4.5)
                << row->rankSp->spriteName() << (isPlayers ? " on the player's row" : " on another's row");
        }
    }
}

// A long name takes a second line on its row before it shrinks, and stays on the row.
TEST(Result, ALongNameTakesTwoLinesOnItsRow) {
    Match match;
    UserName::namePrefs.SetValue("ゴルヴェクスの王様になり");
    match.Open();
    match.player.WinRound();
    match.game.Run(1);
    match.game.Shot("result_long_name");
    // The human has won, so the first row is the human's. The check of the text confirms this, and
    // also that the name was not cut to fit.
    const PlayerViewResult& row = *match.game.FindComponent<RoundResult>()->playerViews.front();
    const Label& name = *row.nameLabel;
    ASSERT_EQ(name.text(), "ゴルヴェクスの王様になり");
    const Rect room = row.node().widget()->worldRect();
    const Rect shown = name.worldRect();
    EXPECT_TRUE(room.Contains(shown.min) && room.Contains(shown.max));
    // The height of two lines at the smallest allowed size is the lower bound; a single line
    // shrunk to fit would stay below it.
    EXPECT_GE(name.height(), 2 * ui::leastNameSize) << "two lines";
}

// The panel pops up with its rows still to slide in; within half a second every row stands in full.
TEST(Result, ShowsEveryRowSoonAfterItOpens) {
    Match match;
    match.rule().playerNum = 5;
    match.Open();
    match.player.WinRound();
    match.game.Run(0.5);
    const auto& rows = match.game.FindComponent<RoundResult>()->playerViews;
    for (const auto& row : rows) {
        EXPECT_TRUE(row->activeInHierarchy());
        // A row can be active and still be fading in, so the alpha is checked as well.
        EXPECT_EQ(row->node().widget()->alpha(), 1) << row->nameLabel->text();
    }
}

TEST(Result, ARetryCostsNoHeartAndBringsTheStreakBack) {
    Match match({.debugBuild = true});
    WinCountManager::instance().SetWinCount(3);
    Lose(match);
    EXPECT_EQ(WinCountManager::instance().winCount(), 0);
    const std::vector<int> roster = RosterIds();
    // The opponent would otherwise be given its single D03 again and win at once. From here on the
    // round is dealt normally.
    match.debug().deal = false;
    match.rule().playerNum = 4;

    match.game.Tap("RoundResult/Retry");
    match.game.TapWhenReady("Yes");
    match.game.TapWhenReady("Pay");
    // Messages may appear on the way back to the table. Each is closed as it comes up, until the
    // result is gone, so the test does not depend on how many there are.
    match.game.RunUntil([&] {
        if (match.game.CanTap("Close")) match.game.Tap("Close");
        return !match.player.isResultShown();
    });
    EXPECT_EQ(match.player.WaitForQuestion(), Question::Turn) << "no ranks, so no exchange";
    EXPECT_EQ(WinCountManager::instance().winCount(), 3);
    // One heart was spent on the round that was lost, which leaves 4. A retry that cost a heart
    // would leave 3.
    EXPECT_EQ(Life::instance().num(), 4);
    // The number of seats was changed from two to four after the loss, and a retry must still
    // bring back the opponents noted then.
    EXPECT_EQ(RosterIds(), roster);
    EXPECT_TRUE(GameProgress::isInRound());
    EXPECT_FALSE(RetryFlag::isSet());
}

TEST(NextRound, FollowsAChangedNumberOfSeats) {
    for (const bool isDuo : {false, true}) {
        Match match;
        match.game.frameSeconds = 0.2;
        match.config().layoutDUO = isDuo;
        match.Open();
        // The number of seats rises and falls within one match, so views have to be added for new
        // opponents and hidden again for those who leave.
        for (const int seats : {3, 5, 2}) {
            match.player.WinRound();
            match.rule().playerNum = seats;
            match.game.Tap("RoundResult/Next");
            match.player.WaitForQuestion();
            EXPECT_EQ(std::ssize(match.control().players()), seats);
            ExpectTheRosterAtTheTable(match);
            EXPECT_EQ(match.player.HandMismatch(), "");
        }
    }
}

TEST(Skip, EndsTheRoundAtAnyMomentAndReturnsEveryCard) {
    Match match;
    match.rule()._7Watashi = match.rule()._10Sute = match.rule()._12Bomber = true;
    // Each pass of the loop starts another round, which costs a heart, so the stock has to last
    // for all twelve.
    Life::instance().Add(20, true);
    match.Open();
    // Waits 0, 13, 26 and so on up to 143 steps before skipping, so the twelve skips fall into
    // different moments of play and animation.
    for (int wait = 0; wait < 150; wait += 13) {
        while (match.player.WaitForQuestion() != Question::Turn) match.player.Answer();
        // Takes the human out of the round with a win. The others play on, and the skip button
        // appears for the human, who now watches.
        match.control().DebugWin();
        match.game.RunUntil([&] { return match.table().buttonSkip->activeSelf(); });
        match.game.Step(wait);
        if (wait == 39) match.game.Shot("watching");
        match.player.PlayRound();

        EXPECT_TRUE(match.engine().isFinishRound());
        // Cards may still be in flight when the round is skipped. One left active here would lie
        // on the table in the next round.
        for (const auto& card : match.table().sutefuda->cardCache) EXPECT_FALSE(card->activeSelf());
        match.game.Tap("RoundResult/Next");
    }
    EXPECT_EQ(match.errorLog(), "");
}

TEST(DebugSwitches, DoNothingInAReleaseBuild) {
    Match match(DeviceOptions{});
    // Each of these would change the opening of the match if it worked; start2R, for example,
    // would bring the exchange first. An ordinary first turn with a full hand shows that they were
    // ignored.
    match.Open([](GameControlDebug& debug) { debug.testAi = debug.start2R = debug.forceWin = debug.deal = true; });
    EXPECT_EQ(match.player.WaitForQuestion(), Question::Turn);
    EXPECT_GE(match.control().playerUser().HandCount(), 13);
}

}  // namespace
}  // namespace gorvex::test
