/*
 * Plays the lesson through simulated taps and checks which moves it refuses, what it shows
 * meanwhile and that it leaves a player's own game alone. The fixture is the game driver itself,
 * so its helpers all act on one running game. They have to be called in the order of the lesson's
 * script: Read taps through explanations, AwaitRequest waits until a move is asked for, and Play,
 * Pass and ExpectCorrection deal with that move. PlayRound1 ends on the way to the result panel,
 * and PlayRound2 starts after its Next button. A second fixture lets the lesson play itself.
 */
#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "match/seats/player_view.h"
#include "match/tutorial/tutorial_controller.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/user_name.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

using testing::Contains;

class Lesson : public testing::Test, public GameDriver {
protected:
    using GameDriver::Run;

    explicit Lesson(DeviceOptions options = {}) : GameDriver(std::move(options)) { frameSeconds = 1.0 / 30; }

    // Looked up at every call, so it follows the lesson that is on the screen now. It needs one to
    // be there.
    TutorialController& lesson() { return *FindComponent<TutorialController>(); }
    void Snap() { Shot(fmt::format("lesson{:02}", ++shots_)); }

    void OpenFromSettings() {
        Open("Title");
        BootToTitle();
        Tap("Menu/Option");
        RunUntilScreen("Option");
        Run(1);
        // The row for the lesson is further down the settings, so the list is scrolled before the
        // tap.
        Wheel({0, 0}, -30);
        TapWhenReady("Tutorial");
        TapWhenReady("Yes");
        RunUntilScreen("Tutorial");
    }

    // Taps through these explanations, each known by a part of its text.
    void Read(std::initializer_list<const char*> parts) {
        for (const char* part : parts) {
            // The parts have to come in the lesson's order, since a text that is not on the
            // current page is waited for and the page is never turned. The pause then outlasts the
            // first second, in which an explanation ignores taps.
            RunUntil([&] { return IsShown("Explanation") && ShowsText(part); });
            Run(1.1);
            Snap();
            Tap("Continue");
        }
    }

    void AwaitRequest() {
        RunUntil([this] { return lesson().userInput->isWaitInput(); });
        Run(0.4);
    }

    // Each card is tapped on its index, the part that a lifted neighbour leaves in sight.
    void Answer(const char* cards, const char* button) {
        for (const GxCard card : GxCard::GetCards(cards)) {
            // A card that is already chosen is left alone, as a second tap could put it back.
            if (lesson().userInput->selection().contains(card)) continue;
            // The offset leads from the card's centre to its upper left corner. It is turned into
            // world coordinates through the card's own node, so it holds for a card that is moved
            // or tilted in the hand.
            const Vec3 index = lesson().playerViews.front()->tefuda->GetCards(card).at(0)->node().ToWorld({-46, 60, 0});
            TapAt({index.x, index.y});
            Run(0.3);
        }
        Tap(button);
    }

    // The player's turn shows on the seat, also when the player leads again after an 8-cut.
    void ExpectTurnShown(const char* move) {
        EXPECT_TRUE(lesson().playerViews.front()->soptlight->activeSelf()) << move;
    }

    // Also used for wrong moves: it only taps, and whether the move was accepted shows in the call
    // that follows, ExpectCorrection or the next request.
    void Play(const char* cards) {
        AwaitRequest();
        EXPECT_TRUE(IsShown("Instruction")) << cards;
        ExpectTurnShown(cards);
        Snap();
        Answer(cards, "Dasu");
    }

    void Pass() {
        AwaitRequest();
        ExpectTurnShown("pass");
        Snap();
        Tap("Turn/Pass");
    }

    // Follows directly after a wrong move. The expected text goes through the same highlighting as
    // the lesson's own. Once the window is closed the lesson asks again with nothing selected, so
    // the next answer starts from an empty choice.
    void ExpectCorrection(const std::string& wanted) {
        RunUntil([this] { return CanTap("DialogCommon/Close"); }, 2);
        EXPECT_THAT(Texts(Find("DialogCommon")), Contains(LessonHost::HilightCardText(wanted)));
        Snap();
        Tap("DialogCommon/Close");
        AwaitRequest();
        EXPECT_EQ(lesson().userInput->GetSelectedNum(), 0);
    }

    void PlayRound1() {
        Read({"どんなゲーム", "ゲームの開始"});
        // Four moves in this round are wrong on purpose: this one, a pass where the nine of
        // diamonds is wanted, a two where a pass is wanted, and a pass where the run with the
        // joker is wanted. Each is corrected and then played as asked.
        Play("H3");
        ExpectCorrection("[♦３]を\r\n出してください。");
        Play("D3");
        Read({"カードの出し方", "カードの強さ"});
        Pass();
        ExpectCorrection("[♦９]を\r\n出してください。");
        Play("D9");
        Read({"手札を出さずに"});
        Play("D2");
        ExpectCorrection("[パス]をしてください。");
        Pass();
        Play("D2");
        Read({"場が流れる"});
        for (const char* cards : {"C7,H7", "C1,D1", "H3,H4,H5"}) Play(cards);
        Pass();
        ExpectCorrection("[♠１３,♠２,ジョーカー]を\r\n出してください。");
        Play("S13,S2,JK1");
        Play("S10");
        Read({"順位について"});
    }

    void PlayRound2() {
        Read({"２ラウンド目から", "強いカードを", "同様に"});
        AwaitRequest();
        Snap();
        Answer("H4,D6", "Koukan");
        ExpectCorrection("[♥４,♦５]を\r\n選んでください。");
        // The cards are tapped in the other order than the correction names them, and the exchange
        // accepts them all the same.
        Answer("D5,H4", "Koukan");
        Read({"特殊なカード効果"});
        Play("D11");
        Read({"カードの強さが逆になる"});
        EXPECT_TRUE(lesson().fieldStatus->jback->activeSelf());
        // The four twos are the revolution, and its badge is checked after the loop.
        for (const char* cards : {"D3", "S3", "S8", "S2,C2,H2,D2", "H7", "JK1"}) Play(cards);
        EXPECT_TRUE(lesson().fieldStatus->kakumei->activeSelf());
        Read({"ローカルルール"});

        Run(1);
        Snap();
        const Rect request = Find("Request/Window").widget()->worldRect();
        const Vec2 common = request.Intersection(lesson().fieldStatus->kakumei->worldRect()).size();
        // The rectangles overlap only if their common part has both width and height, so edges
        // that merely touch are allowed.
        EXPECT_FALSE(common.x > 0 && common.y > 0) << "the request to open the rules covers the revolution's badge";
        Tap("Corners/Rule");
        Run(2);
        Snap();
        // The lesson does not ask while its rules are open. Closing them is what lets it go on to
        // the six of diamonds.
        EXPECT_FALSE(lesson().userInput->isWaitInput());
        Tap("WindowRuleTutorial/Close");
        Play("D6");
    }

    // Every file of the game's data, by path.
    std::map<std::string, Bytes> Saves() {
        std::map<std::string, Bytes> saves;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Device::current().dataPath())) {
            if (entry.is_regular_file()) saves[entry.path().filename()] = Files::Read(entry.path());
        }
        return saves;
    }

private:
    int shots_ = 0;
};

TEST_F(Lesson, IsPlayedByTapsRefusesWrongMovesAndTouchesNoSave) {
    // A player with rules of their own, in the middle of a match.
    GxRuleNew& rule = GlobalData::instance().rule;
    // Neither setting fits the lesson, which seats four players and cuts with an eight, so it has
    // to run on rules of its own and leave these as they are.
    rule.playerNum = 3;
    rule.hatigiri = false;
    rule.Save();
    Open("Title");
    BootToTitle();
    StartMatch();
    RunUntil(GameProgress::isInRound);
    OpenFromSettings();
    // Taken once the settings have opened the lesson, so that whatever the way there wrote is
    // already included.
    const auto saves = Saves();
    const int hearts = Life::instance().num();

    Read({"【チュートリアル】"});
    PlayRound1();
    RunUntil([this] { return CanTap("Next"); });
    Run(0.5);
    Snap();
    std::vector<std::string> ranking;
    for (const auto& row : Find("RoundResultTutorail").GetAllInChildren<PlayerView>()) {
        ranking.push_back(row->nameLabel->text());
    }
    const auto& opponents = NpcManager::instance().npcData().datas;
    EXPECT_THAT(ranking,
                testing::ElementsAre(UserName::userName(), opponents[0].name, opponents[1].name, opponents[2].name));
    Tap("Next");
    PlayRound2();
    Read({"カードを覚える", "一番弱いカード", "諦めも肝心"});
    // Compared before the last explanation is tapped away, while the lesson is still on the
    // screen.
    EXPECT_TRUE(Saves() == saves);
    Read({"お疲れ様でした"});
    RunUntilScreen("Option");

    EXPECT_EQ(Life::instance().num(), hearts);
    EXPECT_TRUE(GameProgress::isInRound());
    EXPECT_EQ(GlobalData::instance().rule.playerNum, 3);
}

TEST_F(Lesson, WaitsForTheReaderPointsWhileIdleAndCanBeLeft) {
    Open("Tutorial");
    Run(0.5);
    Tap("Continue");
    Run(1);
    EXPECT_TRUE(ShowsText("【チュートリアル】")) << "a tap in the first second does not count";
    Read({"【チュートリアル】", "どんなゲーム", "ゲームの開始"});

    AwaitRequest();
    EXPECT_TRUE(IsShown("Pointer"));
    Press({0, 0});
    // A finger held down keeps the pointer away for as long as it stays. After the release it is
    // still hidden at 2.8 seconds and back at 3.2, so the idle time is about three seconds and
    // counts from the release.
    Run(4);
    EXPECT_FALSE(IsShown("Pointer"));
    Release();
    Run(2.8);
    EXPECT_FALSE(IsShown("Pointer"));
    Run(0.4);
    EXPECT_TRUE(IsShown("Pointer"));

    Tap("Corners/Config");
    TapWhenReady("Exit");
    TapWhenReady("Yes");
    RunUntilScreen("Title");
}

// The lesson asks for every move. Taps on the hand before it asks, over the explanations or between them, lift no
// card; and a window over the hand keeps its tap.
TEST_F(Lesson, TheHandWaitsForTheQuestion) {
    Open("Tutorial");
    UserInput& input = *lesson().userInput;
    const auto onHand = [this] {
        const CardSprites& cards = lesson().playerViews.front()->tefuda->cards();
        // With few cards dealt there is no seventh card to aim at, so a fixed point in the area of
        // the hand is used. Otherwise the tap lands 16 units in from that card's left edge and 40
        // below its top, where a neighbour does not cover it.
        if (cards.size() <= 6) return Vec2{-200, -330};
        const Rect card = cards.at(6)->sprite->worldRect();
        return Vec2{card.min.x + 16, card.max.y - 40};
    };

    // These taps are the only ones in the loop, so they also turn the pages of the explanations.
    // At half a second each, the limit of 100 gives the lesson at least 50 seconds to ask.
    for (int taps = 0; !input.isWaitInput(); ++taps) {
        ASSERT_LT(taps, 100) << "the lesson never asked";
        // Noted before the tap, which may close the explanation.
        const bool over = IsShown("Explanation");
        TapAt(onHand());
        Run(0.5);
        ASSERT_EQ(input.GetSelectedNum(), 0) << (over ? "a tap on an explanation" : "a tap between explanations");
    }
    Run(0.4);
    Answer("H3", "Dasu");
    RunUntil([this] { return CanTap("DialogCommon/Close"); }, 2);
    // The wrong card may still be selected behind the correction, so the selection is compared
    // with itself before and after the tap and not with an empty one.
    const CardSet shown = input.selection();
    TapAt(onHand());
    Run(0.3);
    EXPECT_EQ(input.selection(), shown) << "a tap beside the correction";
    Tap("DialogCommon/Close");
    AwaitRequest();
    EXPECT_EQ(input.GetSelectedNum(), 0);
}

class DebugLesson : public Lesson, public testing::WithParamInterface<bool> {
protected:
    DebugLesson() : Lesson({.debugBuild = true}) {}
};

TEST_P(DebugLesson, RunsByItself) {
    Show([](Node& root) {
        TutorialLayout(root);
        root.Get<TutorialController>()->_debugSkip = true;
        root.Get<TutorialController>()->skipRound1 = GetParam();
    });
    // Only a lesson that plays its first round stops at a result panel, and there Next has to be
    // tapped even though the rest runs by itself.
    if (!GetParam()) TapWhenReady("Next", 120);
    RunUntilScreen("Title", 120);
}

INSTANTIATE_TEST_SUITE_P(SkipRound1, DebugLesson, testing::Bool());

}  // namespace
}  // namespace gorvex::test
