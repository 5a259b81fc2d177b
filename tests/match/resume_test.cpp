// Leaving a match and coming back to it.
#include <fmt/format.h>

#include <random>

#include "match/match_fixture.h"
#include "platform/core/files.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/win_count_manager.h"
#include "storage/save_manager.h"

namespace gorvex::test {
namespace {

using Progress = GameProgress::Progress;
using testing::HasSubstr;

// Collecting the cards in a set first makes the text independent of the order of the sprites,
// which may differ after a match is resumed.
std::string Names(const CardSprites& sprites) {
    CardSet cards;
    for (const auto& sprite : sprites) cards |= sprite->card();
    return GxCard::ArrayToString(cards.ToList());
}

// All that the player sees of the round, and what it has cost.
std::string Seen(Match& match) {
    // Tests compare this text before and after leaving. It takes hands, ranks and names from the
    // views on the table instead of the engine, so a wrongly restored display is noticed even if
    // the engine is right.
    std::string seen = fmt::format("question {}, hearts {}, pile {}, ", static_cast<int>(match.player.question()),
                                   Life::instance().num(), Names(match.table().sutefuda->sutefudas()));
    for (const auto& view : match.control().playerViews()) {
        seen +=
            fmt::format("{} {} {}, ", view->labelName->text(), ToString(view->rank()), Names(view->tefuda->cards()));
    }
    for (const auto& slot : match.table().fieldStatus->fieldStatusOffsets) seen += slot->IsActive() ? '+' : '-';
    return seen;
}

// Plays two rounds from one seed, and lists each different thing that was seen at a question.
std::vector<std::string> PlayTwoRounds(int seed, bool isInterrupted) {
    // The seed picks the table as well as the cards: even seeds use the duo layout, and the seats
    // are 3 + seed % 3, so seeds 1 to 4 give 4, 5, 3 and 4 seats.
    Match match({.serverUrl = noServer, .debugBuild = true, .developmentRun = true});
    match.game.frameSeconds = 0.2;
    match.config().layoutDUO = seed % 2 == 0;
    match.config().Save();
    GxRuleNew& rule = match.rule();
    rule._7Watashi = rule._10Sute = rule._12Bomber = rule.shibari = rule.reverse = rule.kakumeiConfirm = true;
    rule.sekiGae = GxRuleNew::EnumSekiGae::Random;
    rule.playerNum = 3 + seed % 3;
    rule.Save();
    // The seed has to be stored before the table opens, so that both runs of the test play the
    // same rounds.
    PrefsValueInt("seed", 0).SetValue(seed);
    const auto open = [&] { match.Open([](GameControlDebug& debug) { debug.repeate = true; }); };
    open();

    // These dice decide about leaving and nothing else, so interrupting the match does not change
    // how it is played.
    std::mt19937 dice(seed);
    // Leaves in about one of four cases, after up to 29 further steps, so that the restart also
    // falls into running animations. Returns whether the match was left, because the caller's
    // question is then out of date.
    const auto perhapsLeave = [&] {
        if (!isInterrupted || dice() % 4 != 0) return false;
        match.game.Step(static_cast<int>(dice() % 30));
        match.game.Restart();
        open();
        return true;
    };

    std::vector<std::string> history;
    for (int results = 0; results < 2;) {
        const Question question = match.player.WaitForQuestion();
        const std::string seen = Seen(match);
        // After coming back the same question is asked again. Noting each state once keeps the
        // interrupted list equal to the undisturbed one, while a state that was restored wrongly
        // adds an entry.
        if (std::ranges::count(history, seen) == 0) history.push_back(seen);
        // Leaving before the answer means waiting for the question again. At a result this also
        // skips the count below, so a result seen twice is counted once.
        if (perhapsLeave()) continue;
        if (question != Question::None) {
            match.player.Answer();
        } else if (++results < 2) {
            match.game.Tap("RoundResult/Next");
            match.game.Step(2);
        }
        // The second chance to leave comes right after an answer or after the next round was
        // started, while its effects are still running.
        perhapsLeave();
    }
    EXPECT_EQ(match.errorLog(), "");
    return history;
}

class LeavingAtRandom : public testing::TestWithParam<int> {};

TEST_P(LeavingAtRandom, ChangesNothingThatThePlayerSees) {
    const std::vector<std::string> undisturbed = PlayTwoRounds(GetParam(), false);
    EXPECT_THAT(PlayTwoRounds(GetParam(), true), testing::ElementsAreArray(undisturbed));
}

// The end of the range is exclusive, so the seeds are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, LeavingAtRandom, testing::Range(1, 5));

TEST(Resume, OpponentsKeepTheirHandsAcrossASeatChange) {
    Match match;
    match.game.frameSeconds = 0.2;
    match.rule().sekiGae = GxRuleNew::EnumSekiGae::Random;
    match.rule().playerNum = 5;
    match.rule().Save();
    match.Open();
    match.player.WinRound();
    match.game.Tap("RoundResult/Next");
    // The order of the ids matters as well as their values, so the same opponents in other seats
    // make a different roster.
    const auto roster = [] {
        std::vector<int> ids;
        for (const NpcManager::Npc npc : NpcManager::instance().currentNpcs()) ids.push_back(npc->id);
        return ids;
    };
    // Gives the tap time to take effect. The roster read next is still the one from before the
    // seats change.
    match.game.Step(2);
    const std::vector<int> before = roster();

    // Before the round's first decision, when it starts over, and after it.
    for (const Question question : {Question::Swap, Question::Turn}) {
        ASSERT_EQ(match.player.WaitForQuestion(), question);
        // Proves that the seats have changed by now; otherwise the comparison after the restart
        // would say nothing about a seat change.
        ASSERT_NE(roster(), before);
        const std::string seen = Seen(match);
        match.game.Restart();
        match.Open();
        match.player.WaitForQuestion();
        EXPECT_EQ(Seen(match), seen);
        match.player.Answer();
    }
}

TEST(Resume, ASeatThatHasFinishedIsDealtNothing) {
    Match match;
    match.game.frameSeconds = 0.2;
    match.rule().playerNum = 5;
    match.rule().Save();
    match.Open();
    const auto someoneIsOut = [&] {
        return std::ranges::any_of(match.control().players(), [](const GxPlayer* seat) { return !seat->isAlive(); });
    };
    // The human passes wherever the rules allow, so that an opponent goes out first.
    while (!someoneIsOut()) {
        const Question question = match.player.WaitForQuestion();
        // No question means that the round is over, and then there is no unfinished round left to
        // come back to.
        ASSERT_NE(question, Question::None);
        if (question == Question::Turn && match.game.CanTap("Turn/Pass")) {
            match.game.Tap("Turn/Pass");
        } else {
            match.player.Answer();
        }
    }
    // The opponent may go out while others are still playing. Leaving at the human's next question
    // gives a settled state to compare.
    match.player.WaitForQuestion();
    const std::string seen = Seen(match);

    match.game.Restart();
    match.Open();
    match.player.WaitForQuestion();
    EXPECT_EQ(Seen(match), seen);
    EXPECT_EQ(match.player.HandMismatch(), "");
    EXPECT_EQ(match.errorLog(), "");
}

// The win is counted before the kill, so reopening the result and later resuming the second round
// must both leave the count at 1.
TEST(Resume, AKillOnTheResultKeepsItsRanksAndCountsTheWinOnce) {
    Match match;
    match.Open();
    match.player.WinRound();
    const std::string seen = Seen(match);
    match.game.Kill();
    match.Open();
    // The absence of a question shows that the match came back to its result instead of dealing
    // again.
    EXPECT_EQ(match.player.WaitForQuestion(), Question::None);
    EXPECT_EQ(Seen(match), seen);
    EXPECT_EQ(WinCountManager::instance().winCount(), 1);

    match.game.Tap("RoundResult/Next");
    match.player.WaitForQuestion();
    const std::string secondRound = Seen(match);
    match.game.Kill();
    match.Open();
    match.player.WaitForQuestion();
    EXPECT_EQ(Seen(match), secondRound);
    EXPECT_EQ(WinCountManager::instance().winCount(), 1);
}

TEST(Resume, AKillInTheRoundKeepsThePlayersTurnsUpToTheLast) {
    Match match;
    match.Open();
    // Three answered turns put decisions of the human into the saved round. The fourth question is
    // where all of them must have been restored after the kill.
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_EQ(match.player.WaitForQuestion(), Question::Turn);
        match.player.Answer();
    }
    ASSERT_EQ(match.player.WaitForQuestion(), Question::Turn);
    const std::string seen = Seen(match);
    match.game.Kill();
    match.Open();
    EXPECT_EQ(match.player.WaitForQuestion(), Question::Turn);
    EXPECT_EQ(Seen(match), seen);
}

TEST(Resume, AnUnfinishedRoundIsPlayedOnWhateverTheMarkerSays) {
    Match match;
    match.Open();
    match.player.WaitForQuestion();
    match.player.Answer();
    match.player.WaitForQuestion();
    match.game.Restart();
    // Set between leaving and opening, so the next table finds a marker that claims a result while
    // the saved round is still open. The saved round must win.
    GameProgress::SetProgress(Progress::Result);
    match.Open();
    EXPECT_EQ(match.player.WaitForQuestion(), Question::Turn);
}

TEST(Resume, ATableThatNeverStartedLeavesTheFileAlone) {
    Match match;
    match.Open();
    match.player.WaitForQuestion();
    match.game.Restart();
    const std::string saved = Files::ReadText(SaveManager::GetPath(ResumeStorage::LABEL));

    // The table is created and torn down without a step in between, so it does not get to start.
    // Its end must not write an empty state over the saved round.
    match.game.root().Instantiate("Table", GamePrimeLayout);
    match.game.Restart();
    EXPECT_EQ(Files::ReadText(SaveManager::GetPath(ResumeStorage::LABEL)), saved);
}

TEST(Resume, ALogThatCannotBeReplayedIsReportedAndThenDeleted) {
    Match match;
    // Three bytes that form no valid log, and a marker that makes the table try to resume from
    // them. They appear in the message as AQID, which is their Base64 form.
    ResumeStorage{.saveData = Bytes{1, 2, 3}}.Save();
    GameProgress::SetProgress(Progress::InRound);
    match.Open();
    match.game.Run(0.5);
    EXPECT_TRUE(match.game.ShowsText("中断データの読み込みに失敗しました"));
    EXPECT_THAT(match.errorLog(), HasSubstr("error in InitGame() resumeStorage=saveDataVersion=5,playerNumZenkai=0,"
                                            "saveData=AQID,e.Message="));
    match.game.Shot("resume_failed");

    match.game.Tap("Close");
    match.game.RunUntilScreen("Title");
    // Both the marker and the file have to go. If either stayed, the next start could run into the
    // same failure again.
    EXPECT_TRUE(GameProgress::isNone());
    EXPECT_FALSE(SaveManager::Exists(ResumeStorage::LABEL));
}

TEST(Resume, AnErrorInTheEngineStopsTheMatchAndItsSaving) {
    Match match;
    match.Open([](GameControlDebug& debug) {
        debug.deal = true;
        // The name is parsed when the engine deals, so the exception comes out of the running loop
        // and not out of the setup.
        debug.dealCards = {"no such card"};
    });
    match.game.RunUntil([&] { return match.game.ShowsText("エラーが発生しました。"); });
    EXPECT_THAT(match.errorLog(), HasSubstr("error in Loop()"));
    EXPECT_FALSE(match.control().phase());

    // With the file gone, the restart shows whether the stopped match still saves: if it did, the
    // file would be back.
    ResumeStorage::Delete();
    match.game.Restart();
    EXPECT_FALSE(SaveManager::Exists(ResumeStorage::LABEL));
}

TEST(ResumeStorage, KeepsItsLayoutAndReadsOlderVersions) {
    BinaryWriter writer;
    ResumeStorage{.saveData = Bytes{7, 8}, .playerNumZenkai = 4}.Write(writer);
    // The data comes first, as a four-byte length with the low byte first and then its bytes,
    // followed by the seat count in four bytes: length 2, the bytes 7 and 8, then 4.
    EXPECT_EQ(writer.bytes(), (Bytes{2, 0, 0, 0, 7, 8, 4, 0, 0, 0}));

    ResumeStorage storage;
    for (const std::string version : {"3", "4", "5", "6"}) {
        BinaryReader reader(writer.bytes());
        // The same object is read into each time. Versions 3 to 5 share one layout, while 6 is
        // unknown and has to clear what version 5 left in the object.
        storage.Read(reader, version);
        EXPECT_EQ(storage.ToStringDebug(), version == "6"
                                               ? "saveDataVersion=,playerNumZenkai=0,saveData=null"
                                               : "saveDataVersion=" + version + ",playerNumZenkai=4,saveData=Bwg=");
    }
}

}  // namespace
}  // namespace gorvex::test
