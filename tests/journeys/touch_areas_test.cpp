// Every button that a finger can reach takes touches over at least a fingertip, 80 by 80 at 640x1136, on every
// screen and in every window and list that opens over one.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "kit/global_data.h"
#include "kit/tressly_lib.h"
#include "match/control/game_control_debug.h"
#include "match/match_layout.h"
#include "match/tutorial/tutorial_controller.h"
#include "menus/gacha/gacha_control.h"
#include "menus/gacha/gacha_lever.h"
#include "menus/gacha/gacha_machine.h"
#include "options/rule_view.h"
#include "platform/core/files.h"
#include "platform/graphics/image.h"
#include "platform/scene/collider.h"
#include "platform/services/unattended_desktop.h"
#include "platform/ui/controls.h"
#include "platform/ui/theme.h"
#include "progress/game_progress.h"
#include "support/game/gallery_visitor.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

// Buttons that are known to be smaller, each with its reason. A row names a part of the button's path.
struct Exception {
    // Searched for anywhere in a button's path, so one row excuses every button below the node it
    // names. The leading slash keeps a match from starting in the middle of a name, and a closing
    // slash ends it at a whole name too.
    std::string_view path;
    std::string_view why;
};
constexpr Exception exceptions[] = {
    {"/Title/UIRoot/BackKey", "not for a finger: it only gives the back key something that a window can cover"},
    {"/OrvaneAdSample/", "the developer's ad test screen of the debug build, drawn by the compact debug GUI"},
};

// Audit only collects and TearDown judges, so a journey runs on past a small button and one run
// lists them all. AuditAfterTap closes what it opened, while AuditWhenShown and AuditMatch leave
// their last window standing, and the caller has to deal with it before going on.
class TouchAreas : public testing::Test {
protected:
    // Notes each shown button whose touch box is smaller than a fingertip; a button may also answer the press alone,
    // as the bomber panel's peek does.
    void Audit(std::string_view where) {
        // The place names the picture as well. Spaces and commas become underscores one for one,
        // so "table, match settings" is shot as "touch_table__match_settings", with two
        // underscores where the comma and the space stood.
        std::string shot = fmt::format("touch_{}", where);
        std::ranges::replace_if(shot, [](char c) { return c == ' ' || c == ','; }, '_');
        game.Shot(shot);
        for (const Ref<Collider>& collider : game.root().GetAllInChildren<Collider>()) {
            if (!collider->isLive()) continue;
            Node& node = collider->node();
            // What counts as a button is decided by behaviour: a Button component, or a handler
            // for a click or a press on the collider itself. A collider with none of the three,
            // such as one that only blocks touches, may have any size.
            if (!node.Get<Button>() && collider->onClick.empty() && collider->onPress.empty()) continue;
            // The collider's own rectangle is measured through the pose of its node, so a button
            // drawn at half scale counts at half its size. That is why a window has to stand still
            // before it is audited.
            const Vec2 size = node.pose().Bounds(collider->localRect()).size();
            // The shorter side decides, with half a unit allowed for rounding. At a touchSize of
            // 80, a button of 300 by 79.6 passes and one of 300 by 79 is noted.
            if (std::min(size.x, size.y) >= theme::touchSize - 0.5f) continue;
            // The path is the key and try_emplace keeps the first entry, so a button that stays on
            // the screen through several audits is reported once, with the place and size at which
            // it was first found too small.
            small.try_emplace(node.path(), fmt::format("{}: {:.0f}x{:.0f}", where, size.x, size.y));
        }
    }

    // Gives windows and lists game time to finish moving. Measured halfway through an opening
    // animation, a sound button could look too small.
    void Settle(double seconds = 1) { game.Run(seconds); }

    // For windows known by their text rather than by a button that can be tapped. Only the text is
    // awaited, so the pause after it matters: text can be on the screen before its window has come
    // to rest.
    void AuditWhenShown(std::string_view text, std::string_view where) {
        game.RunUntil([&] { return game.ShowsText(text); });
        Settle();
        Audit(where);
    }

    // The closer has two uses: once it can be tapped the window is taken to be open, and tapping
    // it at the end brings back the screen below. It must therefore name a button of the opened
    // window, and one without lasting effects, such as the "No" of a question.
    void AuditAfterTap(const std::string& opener, std::string_view where, const std::string& closer) {
        game.TapWhenReady(opener);
        game.RunUntil([&] { return game.CanTap(closer); });
        Settle();
        Audit(where);
        game.Tap(closer);
        Settle(0.5);
    }

    // From the title into a match: the table, its two windows and, after a forced win, the result panel.
    void AuditMatch(std::string_view table) {
        // Needs the title on the screen. The result panel stays open at the end, and the prize
        // machine's journey goes on from there by tapping a button on it.
        game.StartMatch();
        TablePlayer player(game);
        player.WaitForQuestion();
        Audit(table);
        AuditAfterTap("Corners/Config", fmt::format("{}, match settings", table), "WindowConfig/Close");
        AuditAfterTap("Corners/Rule", fmt::format("{}, match rules", table), "WindowRule/Close");
        player.WinRound();
        Settle(2);
        Audit(fmt::format("{}, result", table));
    }

    // What is small and not excused fails.
    void TearDown() override {
        // GoogleTest calls this even after a fatal assertion in the test body, so the buttons
        // noted up to that point are still reported. ADD_FAILURE does not end the loop, and each
        // button that is not excused gets a failure of its own.
        for (const auto& [path, what] : small) {
            const auto* excuse = std::ranges::find_if(
                exceptions, [&](const Exception& e) { return path.find(e.path) != std::string::npos; });
            if (excuse == std::end(exceptions)) {
                ADD_FAILURE() << path << " is too small to touch, on " << what;
            } else {
                std::cout << "excused, " << excuse->why << ": " << path << " on " << what << '\n';
            }
        }
    }

    // The debug build is needed for the developer's ad test screen, which one of the journeys
    // opens.
    GalleryVisitor visitor{{.debugBuild = true}};
    // Refers into visitor and so must be declared after it, since members are initialised in the
    // order of their declaration.
    GameDriver& game = visitor.game;
    // From a button's path to the place and size noted for it. Each test has a fixture of its own,
    // so the map starts empty and one journey's findings never show up in another.
    std::map<std::string, std::string> small;
};

TEST_F(TouchAreas, OnTheTitleAndTheWindowsItOpens) {
    game.BootToTitle();
    Settle();
    Audit("title");
    AuditAfterTap("Menu/Shop", "shop", "DialogShop/Close");
    game.TapWhenReady("Video");
    game.RunUntil([&] { return game.CanTap("Window/Yes"); });
    Settle();
    Audit("video offer");
    // Declining leaves the title as it was, with no video started; the ranking that follows is
    // opened from there.
    game.Tap("Window/No");
    Settle(0.5);

    game.Tap("Menu/Ranking");
    game.TapWhenReady("Window/Yes");
    game.RunUntil([&] { return game.CanTap("DialogSelectRanking/Ranking"); });
    Settle();
    Audit("ranking choice");
    game.Tap("DialogSelectRanking/Ranking");
    Settle(3);
    Audit("leaderboard");
    game.Back();
    Settle();
    // The question that was answered with Yes on the first visit is not expected again: this time
    // the choice between ranking and achievements is awaited directly.
    game.Tap("Menu/Ranking");
    game.TapWhenReady("DialogSelectRanking/Jisseki");
    Settle(3);
    Audit("achievements");
    game.Tap("Achievements/Close");
    Settle();
}

TEST_F(TouchAreas, OnTheRuleEditorItsWindowsAndTheirLists) {
    game.Open("Rule");
    Settle();
    Audit("rule editor");
    for (const RuleGroup& group : RuleGroups()) {
        const std::string where = fmt::format("rules of {}", group.name);
        game.TapWhenReady(fmt::format("Lamp{}", group.name));
        game.RunUntil([&] { return game.CanTap("Close"); });
        Settle();
        Audit(where);
        // The same button opens and closes its list, so each one is tapped twice. Closing it
        // before the next turn matters, because an open list could cover the button that comes
        // after it. The list is named after the node two levels above the button.
        for (const Ref<Node>& open : game.FindAll("ButtonOpen")) {
            game.Tap(open);
            Settle();
            Audit(fmt::format("{}, list of {}", where, open->parent()->parent()->name));
            game.Tap(open);
            Settle();
        }
        game.Tap("Close");
        Settle(0.5);
    }
    AuditAfterTap("Reset", "reset question", "No");
}

TEST_F(TouchAreas, OnTheSettingsAndTheWindowsTheyOpen) {
    game.Open("Option");
    Settle();
    Audit("settings");
    // A tap lands on a point of the screen, so a row further down has to be scrolled into view
    // first. The name is handed back so that the call can stand in place of the name it reveals.
    const auto reveal = [&](const std::string& name) {
        game.FindComponent<ScrollView>()->Reveal(game.Find(name).widget()->worldRect());
        Settle(0.2);
        return name;
    };
    game.Tap(reveal("soundBgmInGame/ButtonOpen"));
    Settle();
    Audit("settings, list");
    game.Tap("soundBgmInGame/ButtonOpen");
    Settle();
    AuditAfterTap(reveal("vibration/Question"), "help", "Close");
    AuditAfterTap(reveal("LifeDetail"), "heart breakdown", "Close");
    AuditAfterTap(reveal("Hikitugi"), "data transfer", "Close");
    AuditAfterTap(reveal("Tutorial"), "tutorial question", "No");
}

TEST_F(TouchAreas, OnTheCollectionAndItsPictures) {
    // The pictures are added and the open state is updated before the collection is opened, so the
    // screen is built with them. The picture looked at below, a_2, is one of the three.
    for (const char* id : {"a_1", "a_2", "a_5"}) visitor.cm().AddItem(id);
    visitor.cm().UpdateIsOpen();
    visitor.OpenCollection();
    Audit("collection");
    visitor.OpenDetail("a_2");
    Settle();
    Audit("picture");
    AuditAfterTap("Kaisetu", "commentary", "Commentary/Close");
}

TEST_F(TouchAreas, AtTheTableOverTheResultAndAtThePrizeMachine) {
    // Twenty frames for each second of game time, so a pause of one second takes 20 steps. Coarse
    // steps shorten a journey that plays a whole round.
    game.frameSeconds = 0.05;
    game.BootToTitle();
    // This sets the flag for every set, not just for two: a set other than a and b is marked as
    // having no data, whatever it was before.
    for (auto& set : visitor.cm().itemSetList) set.hasData = set.id == "a" || set.id == "b";
    GlobalData::instance().config.gacha = true;
    AuditMatch("table");

    game.Tap("RoundResult/Gacha");
    game.RunUntilScreen("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    GachaControl& machine = *game.FindComponent<GachaControl>();
    // The lever takes a pull only while it waits for input. A drag made earlier could be lost, and
    // the wait for the machine to open would then not end well.
    game.RunUntil([&] { return machine.machine->lever->waitInput(); });
    Audit("prize machine");
    const Vec2 handle = game.PointOn(game.Find("LeverRoot/Lever"));
    // The pull goes 260 units to the right, starting on the handle itself, and is spread over 0.6
    // seconds like the movement of a finger.
    game.Drag(handle, handle + Vec2{260, 0}, 0.6);
    game.RunUntil([&] { return machine.isOpen(); });
    game.Run(0.3);
    game.TapAt({0, -150});
    game.RunUntil([&] { return machine.isIdle(); });
    Settle();
    Audit("prize");
}

TEST_F(TouchAreas, FromTheSplashThroughEveryWayTheStartCanTake) {
    game.Run(1.5);
    Audit("splash");
    // Together with the 1.5 seconds above this makes 3.2, the same time that the second start
    // gets. Both starts are killed before they reach the title, and the one after them reports
    // that the last start did not complete.
    game.Run(1.7);
    game.Kill();
    game.Run(3.2);
    game.Kill();
    AuditWhenShown("前回は起動が完了しませんでした", "boot error");
    game.Tap("Hikitugi");
    AuditWhenShown("【引継ぎコード】", "boot error, data transfer");
    game.BootToTitle();

    game.SetOperatorFile(R"({"minimum_version": "3.2"})");
    game.Restart();
    AuditWhenShown("バージョンアップを", "update required");
    // The doubled braces are how fmt writes a single one, so the file reads {"suspended_users":
    // ["..."]} with this device's own id in the list. It names no minimum version, unlike the file
    // before it.
    game.SetOperatorFile(fmt::format(R"({{"suspended_users": ["{}"]}})", TresslyLib::GetUniqueId()));
    game.Restart();
    game.RunUntil([&] { return game.CanTap("Close"); });
    Settle();
    Audit("suspension");

    // A new device without a server downloads nothing on its first start, so the next one asks what to do.
    const TempFolder home;
    // Home and server are changed while the game is stopped, so that the next start runs with
    // both. Nothing is expected to listen on that port, so connections fail at once instead of
    // waiting for a timeout.
    game.Stop();
    game.device.options.home = home.path();
    game.device.options.serverUrl = "http://127.0.0.1:1";
    game.Start();
    game.BootToTitle();
    game.Restart();
    AuditWhenShown("データの取得に失敗しました。", "download failed");
}

// With the developer's flag, so that the review request shows its reset button as well.
TEST_F(TouchAreas, OnTheTitlesOwnQuestionsAndEntries) {
    game.Stop();
    game.device.options.appDebug = true;
    game.Start();
    game.BootToTitle();
    game.Tap("EditName");
    Settle();
    Audit("name entry");
    game.PressKey(Key::Enter);
    Settle();

    game.Tap("UserIcon");
    AuditWhenShown("アイコンを変更", "icon question");
    const TempFolder folder;
    // A reference to the desktop's setting, so the path assigned next is what the picture chooser
    // will answer with. The file has to be written before Yes is tapped. It holds 120 by 120
    // pixels of four bytes, 57,600 bytes of 255, which is plain opaque white.
    auto& picked = UnattendedDesktop::current().pickedPicture;
    picked = folder.path() / "photo";
    Files::Write(*picked, Image{120, 120, Bytes(120 * 120 * 4, 255)}.EncodePng());
    game.Tap("Yes");
    Settle();
    // With a picture chosen, the same tap now leads to a choice that includes Reset, which the
    // first tap did not wait for.
    game.Tap("UserIcon");
    game.RunUntil([&] { return game.CanTap("Reset"); });
    Settle();
    Audit("icon choice");
    game.Tap("Reset");
    AuditWhenShown("初期化しますか", "icon reset question");
    game.Tap("DialogYN/Yes");
    Settle();

    game.Tap("Start");
    AuditWhenShown("チュートリアル", "tutorial offer");
    game.Tap("No");
    game.RunUntilScreen("GamePrime");
    game.Open("Title");
    game.BootToTitle();

    game.Back();
    AuditWhenShown("終了しますか", "quit question");
    // With the question open, the back key closes the question and does not quit, and the journey
    // goes on.
    game.Back();
    Settle();

    // Thirteen hours, or 46,800 seconds. The title is opened again afterwards, and the windows
    // then come one after another: the survey, the message that follows its Yes, and the review
    // request once that message is closed.
    game.device.AdvanceClock(13 * 3600);
    game.Open("Title");
    AuditWhenShown("アンケート", "survey");
    game.Tap("Yes");
    AuditWhenShown("ハートを５個", "message with one button");
    game.Tap("Close");
    AuditWhenShown("★レビューのお願い★", "review request");
    game.Tap("01-ButtonAtode");
    game.BootToTitle();
}

TEST_F(TouchAreas, OnTheDataTransferAndTheDebugScreens) {
    game.Stop();
    game.device.options.appDebug = true;
    game.Start();
    game.BootToTitle();
    game.Open("Option");
    const auto reveal = [&](const std::string& name) {
        game.FindComponent<ScrollView>()->Reveal(game.Find(name).widget()->worldRect());
        Settle(0.2);
        return name;
    };
    game.TapWhenReady(reveal("Hikitugi"));
    Settle(0.4);
    game.Tap("RequestCode");
    game.RunUntil([&] { return game.CanTap("Mail"); });
    Settle();
    Audit("transfer code");
    game.Back();
    Settle(0.3);
    // The entry may already be on the screen after going back, in which case there is no InputCode
    // to tap.
    if (!game.IsShown("CodeInput")) game.Tap("InputCode");
    game.TapWhenReady("CodeInput");
    game.Type("ABC");
    Settle();
    Audit("transfer code entry");
    game.Tap("Window/Yes");
    game.RunUntil([&] { return game.CanTap("DialogCommon/Close"); });
    Settle();
    Audit("transfer failed");
    game.Tap("DialogCommon/Close");
    Settle(0.3);
    game.Back();
    Settle(0.3);
    game.TapWhenReady("Restore");
    game.RunUntil([&] { return game.CanTap("Window/Yes"); });
    Settle();
    Audit("restore question");
    game.Tap("Window/No");
    Settle(0.3);
    game.Back();
    Settle();

    // A developer's screen of the debug build, which its own immediate buttons draw; only the back key leaves it.
    game.TapWhenReady(reveal("AdTest"));
    game.RunUntilScreen("OrvaneAdSample");
    Settle();
    Audit("ad test");
}

TEST_F(TouchAreas, InTheLesson) {
    game.Show(TutorialLayout);
    const auto read = [&](std::string_view where) {
        game.RunUntil([&] { return game.IsShown("Explanation"); });
        // An explanation ignores taps during its first second, so the pause has to be longer than
        // that. An empty name reads the page without auditing it.
        Settle(1.1);
        if (!where.empty()) Audit(where);
        game.Tap("Continue");
    };
    TutorialController& lesson = *game.FindComponent<TutorialController>();
    read("lesson explanation");
    read("");
    read("");
    game.RunUntil([&] { return lesson.userInput->isWaitInput(); });
    Settle(0.4);
    Audit("lesson hand");
    // The three of hearts is the wrong card on purpose: the lesson asks for the three of diamonds,
    // and only a wrong answer brings up the correction.
    game.Tap(lesson.playerViews.front()->tefuda->GetCards(GxCard::H03).at(0));
    Settle(0.3);
    Audit("lesson hand, card lifted");
    game.Tap("Dasu");
    game.RunUntil([&] { return game.CanTap("DialogCommon/Close"); });
    Settle();
    Audit("lesson correction");
    game.Tap("DialogCommon/Close");
    Settle();
    AuditAfterTap("Corners/Rule", "lesson rules", "WindowRuleTutorial/Close");
    game.RunUntil([&] { return lesson.userInput->isWaitInput(); });
    game.Tap(lesson.playerViews.front()->tefuda->GetCards(GxCard::D03).at(0));
    Settle(0.3);
    game.Tap("Dasu");
    read("");
    read("");
    game.RunUntil([&] { return lesson.userInput->isWaitInput(); });
    Settle(0.4);
    Audit("lesson, asked to pass");
    game.Tap("Corners/Config");
    game.RunUntil([&] { return game.CanTap("Exit"); });
    Settle();
    Audit("lesson settings");
    game.Tap("Exit");
    game.RunUntil([&] { return game.CanTap("No"); });
    Settle();
    Audit("lesson exit question");
    game.Tap("No");
    Settle(0.5);

    // A second lesson, which plays itself, saves tapping through the whole round to reach the
    // result. It gets up to 120 seconds for that.
    game.Show([](Node& root) {
        TutorialLayout(root);
        root.Get<TutorialController>()->_debugSkip = true;
    });
    game.RunUntil([&] { return game.CanTap("Next"); }, 120);
    Settle();
    Audit("lesson result");
}

TEST_F(TouchAreas, AtTheSecondTable) {
    game.frameSeconds = 0.05;
    GlobalData::instance().config.layoutDUO = true;
    GlobalData::instance().config.gacha = false;
    game.BootToTitle();
    AuditMatch("second table");

    // Two seats and two jokers: the longest hand, in two rows on this screen.
    GxRuleNew& rule = GlobalData::instance().rule;
    rule.playerNum = 2;
    // The match just audited has left its progress behind, so it is cleared before the table is
    // dealt anew.
    GameProgress::SetProgress(GameProgress::Progress::None);
    game.Show([](Node& root) {
        GameDuoLayout(root);
        auto& debug = *root.Get<GameControlDebug>();
        debug.deal = true;
        // The first string is the player's hand and names 27 cards, half of the 54 in a deck with
        // two jokers. The second names only two cards for the opponent.
        debug.dealCards = {
            "D03,S03,H03,C04,D04,S04,H04,C05,D05,S05,H05,C06,D06,S06,H06,C07,D07,S07,H07,C08,D08,S08,H08,C09,D09,"
            "S09,JK1",
            "H09,C10"};
    });
    TablePlayer player(game);
    player.WaitForQuestion();
    Settle();
    Audit("second table, long hand");
    player.Choose(GxCard::GetCards("S05,H05"));
    Settle();
    Audit("second table, long hand, pair chosen");
}

// Each question of a round that is not a turn, asked on both tables at two seats and at five.
TEST_F(TouchAreas, OverTheQuestionsOfARound) {
    game.frameSeconds = 0.1;
    GlobalData::instance().config.gacha = false;
    GxRuleNew& rule = GlobalData::instance().rule;
    // Four of the five questions depend on these rules, so a question whose rule is off would
    // never be asked. The exchange depends on the rank of the round before instead.
    rule._7Watashi = rule._10Sute = rule._12Bomber = rule.kakumeiConfirm = true;
    TablePlayer player(game);
    const std::vector<std::string> others{"C06,H08,S02,H02", "C08,H09,D09", "C09,D10,H11", "C10,D11,H13"};
    // Each row leads a round to one question. In "pass" the player leads the sevens of spades and
    // hearts out of five cards, is asked what to hand on, and picks D03 and S04, two cards for two
    // sevens. Every hand keeps cards after its play, so the round is not over when the question
    // comes.
    const struct {
        const char* name;
        const char* hand;
        // Empty when the question comes at the start, with no move before it.
        const char* play;
        const char* chosen;
        GxRank rankBefore;
        TablePlayer::Question asked;
    } questions[] = {
        {"exchange", "D03,S04,S09,C13", "", "S04,S09", GxRank::GORVEX, TablePlayer::Question::Swap},
        {"pass", "D03,S04,C13,S07,H07", "S07,H07", "D03,S04", GxRank::NONE, TablePlayer::Question::Watashi},
        {"discard", "D03,S04,C13,S10,H10", "S10,H10", "D03,S04", GxRank::NONE, TablePlayer::Question::Suteru},
        {"bomber", "D03,S04,S12,H12,C13", "S12,H12", "", GxRank::NONE, TablePlayer::Question::Bomber},
        {"revolution", "D03,S05,C05,H05,D05,C13", "S05,C05,H05,D05", "", GxRank::NONE, TablePlayer::Question::Kakumei},
    };
    for (const bool isDuo : {false, true}) {
        GlobalData::instance().config.layoutDUO = isDuo;
        for (const size_t seats : {2u, 5u}) {
            for (const auto& question : questions) {
                std::vector<std::string> hands{question.hand};
                // One hand per opponent: the first alone at two seats, all four at five. The list
                // of others has no more, so five is the most seats this loop can ask for.
                hands.insert(hands.end(), others.begin(), others.begin() + static_cast<long>(seats) - 1);
                rule.playerNum = static_cast<int>(seats);
                GameProgress::SetProgress(GameProgress::Progress::None);
                game.Show([&](Node& root) {
                    (isDuo ? GameDuoLayout : GamePrimeLayout)(root);
                    auto& debug = *root.Get<GameControlDebug>();
                    debug.deal = true;
                    debug.dealCards = hands;
                    // Any rank from the round before makes this a second round, which is where
                    // cards are exchanged; NONE starts a first round.
                    debug.start2R = question.rankBefore != GxRank::NONE;
                    debug.userRankZenkai = question.rankBefore;
                });
                const std::string where =
                    fmt::format("{} on the {} table at {}", question.name, isDuo ? "second" : "first", seats);
                player.WaitForQuestion();
                if (*question.play) {
                    player.Choose(GxCard::GetCards(question.play));
                    game.Tap("Turn/Dasu");
                    player.WaitForQuestion();
                }
                // A fatal check, because an audit of the wrong question would pass or fail for a
                // screen that was never meant.
                ASSERT_EQ(player.question(), question.asked) << where;
                if (*question.chosen) player.Choose(GxCard::GetCards(question.chosen));
                // The bomber is answered with a number instead of cards, so its row chooses none
                // and a number is tapped here.
                if (std::string_view(question.name) == "bomber") game.Tap("Number4");
                Settle(0.5);
                Audit(where);
            }
        }
    }
}

}  // namespace
}  // namespace gorvex::test
