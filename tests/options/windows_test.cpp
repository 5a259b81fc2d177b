/*
 * Opens the option, rule and help windows one by one over a bare screen and plays them by taps.
 * The screen carries a fake match and a fake lesson, which take the calls that the windows make to
 * their host, so the tests can read them afterwards. Rules and settings are looked at both in
 * memory and as saved, because most windows write only when they close. Other tests cover how
 * windows replace each other and how the match's music is chosen.
 */
#include <gmock/gmock.h>

#include <functional>

#include "kit/create_template.h"
#include "kit/screen_layout.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "options/bgm_in_game.h"
#include "options/options_layout.h"
#include "options/rows/rule_field_dropdown.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "options/windows/window_rule_detail.h"
#include "platform/core/files.h"
#include "progress/win_count_manager.h"
#include "storage/bug_reporter.h"
#include "support/scene/scene_driver.h"

namespace gorvex::test {
namespace {

using testing::HasSubstr;

// Records what the windows ask of a match. The rules of the running round are kept apart from the
// player's current ones, so a test sets both when they should start out equal.
struct FakeMatch : MatchHost {
    const GxRuleNew& ruleNow() const override { return rule; }
    void SetHiSpeed(bool on) override { hiSpeed = on; }
    std::string CreateBugReport(const std::string& message) override { return "report: " + message; }
    void DebugWin() override { ++wins; }

    GxRuleNew rule;
    bool hiSpeed = false;
    int wins = 0;
};

struct FakeLesson : LessonHost {
    void ExitTutorial() override { exited = true; }

    bool exited = false;
};

GxRuleNew& CurrentRule() {
    return GlobalData::instance().rule;
}

// Loads into a fresh object, so an unsaved change in the global rules does not show up here.
GxRuleNew SavedRule() {
    GxRuleNew rule;
    rule.Load();
    return rule;
}

class Windows : public testing::Test {
protected:
    explicit Windows(DeviceOptions options = {}) : scene(std::move(options)) {}

    template <class Window, class... Args>
    Ref<Window> Open(const Args&... args) {
        const auto window = CreateTemplate::CreateFromResources<Window>();
        window->Open(args...);
        scene.Run(0.4);
        return window;
    }

    void Tap(const std::string& name) {
        scene.TapWhenReady(name);
        scene.Run(0.15);
    }

    bool IsLit(const std::string& name) { return scene.Find(name).Get<ButtonRule>()->isLit(); }

    SceneDriver scene;
    // The order of these members matters: the screen is made by the scene, and both fakes are then
    // added to that screen.
    Node& screen = scene.Show([](Node& root) { ui::Screen(root, {.background = "bg_velvet"}); });
    FakeMatch& match = screen.Add<FakeMatch>();
    FakeLesson& lesson = screen.Add<FakeLesson>();
};

TEST_F(Windows, MastersAndTheirDependentsFollowEachOther) {
    Open<WindowRule>();
    scene.Shot("window_rule");
    Tap("LampShibari");
    EXPECT_FALSE(IsLit("shibariSuit/Title")) << "on, but under a master that is off";

    Tap("shibariSuit/On");
    // Switching on a dependent rule also switches on its master, which is why the title lights up.
    EXPECT_TRUE(CurrentRule().shibari);
    EXPECT_TRUE(IsLit("shibariSuit/Title"));

    Tap("shibari/Off");
    Tap("shibariKazu/Off");
    // The dependent rule keeps its own value when its master goes off; only its light goes out.
    // Switching the master on again can thus bring back the former choice.
    EXPECT_TRUE(CurrentRule().shibariSuit);
    EXPECT_FALSE(CurrentRule().shibari);
    EXPECT_FALSE(IsLit("shibariSuit/Title"));

    Tap("ryouShiba/ButtonOpen");
    Tap("ryouShiba/Item2");
    Tap("WindowRuleDetail/Close");
    // A lamp stands for a whole group, so one active rule is enough to light it although the
    // master shibari is off.
    EXPECT_TRUE(IsLit("LampShibari"));
}

TEST_F(Windows, ADropdownAnswersOnceAndOnlyWhileItStandsOpen) {
    Open<WindowRule>();
    Tap("LampGame");
    int writes = 0;
    scene.Find("startType").Get<RuleField>()->OnChangeParam.Add([&] { ++writes; });
    const auto list = scene.Find("startType").GetInChildren<RuleFieldDropdown>();

    // Two taps in quick succession, made without the pause of the fixture's Tap. The second comes
    // while the list is still opening and must not close it again.
    scene.Tap("startType/ButtonOpen");
    scene.Tap("startType/ButtonOpen");
    scene.Run(1);
    ASSERT_TRUE(list->isOpen());
    scene.Shot("dropdown");
    scene.Tap("startType/ButtonOpen");
    scene.Run(1);
    EXPECT_FALSE(list->isOpen());

    Tap("startType/ButtonOpen");
    scene.Run(1);
    // A tap beside the list closes it without a choice, so nothing has been written up to here.
    scene.TapAt({0, -400});
    scene.Run(1);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(writes, 0);

    Tap("startType/ButtonOpen");
    scene.TapWhenReady("startType/Item1");
    // After the first choice the other items stop taking taps at once, even while the list is
    // still closing; otherwise one opening could answer twice.
    EXPECT_FALSE(scene.CanTap("startType/Item2"));
    scene.Run(1);
    EXPECT_EQ(writes, 1) << "also for the value that it had";
}

TEST_F(Windows, AStoredValueWithoutAnItemShowsBlankAndCanBeReplaced) {
    // No item of the list stands for the value 3. The button must then show no sprite and the list
    // no cursor, and choosing an item puts a valid value in its place.
    CurrentRule().ryouShiba = static_cast<GxRuleNew::EnumRyouShiba>(3);
    Open<WindowRule>();
    Tap("LampShibari");
    EXPECT_EQ(scene.Find("ryouShiba/ButtonOpen/Text").Get<Sprite>()->spriteName(), "");
    Tap("ryouShiba/ButtonOpen");
    EXPECT_FALSE(scene.IsShown("ryouShiba/Cursor"));
    Tap("ryouShiba/Item0");
    EXPECT_EQ(CurrentRule().ryouShiba, GxRuleNew::EnumRyouShiba::OFF);
}

TEST_F(Windows, TheRuleWindowSavesAndAnnouncesOnlyARealChange) {
    Open<WindowRule>();
    // Off and on again ends at the starting value, so closing compares the rules as a whole and
    // announces nothing.
    for (const char* name : {"Lamp8Giri", "hatigiri/Off", "hatigiri/On", "WindowRuleDetail/Close", "Close"}) Tap(name);
    scene.Run(0.5);
    EXPECT_FALSE(scene.IsShown("DialogCommon"));

    match.rule.skip = CurrentRule().skip = true;
    CurrentRule().Save();
    const auto window = Open<WindowRule>();
    Tap("Reset");
    Tap("Yes");
    // The reset is saved as soon as it is confirmed, while the window is still open.
    EXPECT_EQ(SavedRule(), GxRuleNew());
    EXPECT_FALSE(IsLit("LampSkip"));

    for (const char* name : {"Lamp8Giri", "hatigiri/Off", "WindowRuleDetail/Close", "Close"}) Tap(name);
    scene.Run(0.5);
    EXPECT_FALSE(window);
    EXPECT_FALSE(SavedRule().hatigiri);
    // The notice says that the change counts from the next round; it appears because hatigiri
    // really differs now.
    EXPECT_TRUE(scene.ShowsText("次のラウンドから"));
}

TEST_F(Windows, TheLessonsRulesAreReadOnlyAndNeverReplaceThePlayers) {
    CurrentRule().playerNum = 2;
    const GxRuleNew own = CurrentRule();

    Open<WindowRuleTutorial>(GxRuleNew());
    scene.Shot("window_rule_tutorial");
    // The player's own rules say 2 players and the lesson's say 4, so the sprite shows which of
    // them the window displays.
    EXPECT_EQ(scene.Find("Count").Get<Sprite>()->spriteName(), "settei_txt_4");
    for (const char* name : {"LampKaidan", "kaidan/Off", "kaidanMai/ButtonOpen"}) Tap(name);
    EXPECT_TRUE(IsLit("kaidan/On"));
    EXPECT_FALSE(scene.IsShown("DropdownList"));
    Tap("WindowRuleDetail/Close");
    Tap("Close");
    EXPECT_EQ(CurrentRule(), own);

    Open<WindowRuleTutorial>(GxRuleNew());
    // Here the screen is replaced while the window is still open, without Close. The player's
    // rules must come back on this way too.
    scene.Show([](Node&) {}, "Elsewhere");
    EXPECT_EQ(CurrentRule(), own);
}

TEST_F(Windows, TheOptionWindowActsOnTheMatchAndSavesWhenItCloses) {
    BgmInGame::PlayBGM(true);
    const auto window = Open<WindowConfig>();
    scene.Shot("window_config");
    EXPECT_FALSE(scene.IsShown("Win"));
    Tap("hispeed/On");
    EXPECT_TRUE(match.hiSpeed);

    const AudioSource& music = SoundManager::instance()->sourceBgm();
    Tap("sound/Off");
    EXPECT_EQ(music.volume, 0);
    // The music comes back over a short time, so the volume is read only after 0.6 s.
    Tap("sound/On");
    scene.Run(0.6);
    EXPECT_EQ(music.volume, 1);

    Tap("SendReport");
    // Sending a report closes the window by itself, and that closing also saves the speed setting
    // changed above.
    scene.RunUntil([&] { return !window; });
    EXPECT_THAT(BugReporter::instance().logBuffer(), HasSubstr("report: Send by Config"));
    EXPECT_TRUE(GlobalData::Config::Load().hispeed);

    // The way out needs a screen to go to, so an empty one is registered under the title's name.
    scene.world().AddScreen("Title", [](Node&) {});
    Open<WindowConfig>();
    // After No the window can be used again, so the vibration is changed in between; leaving by
    // Yes must save that change.
    for (const char* name : {"Suspend", "No", "vibration/On", "Suspend", "Yes"}) Tap(name);
    scene.RunUntil([&] { return scene.world().screenName() == "Title"; });
    EXPECT_TRUE(GlobalData::Config::Load().vibration);
}

class DebugWindows : public Windows {
protected:
    DebugWindows() : Windows({.debugBuild = true, .appDebug = true}) {}
};

TEST_F(DebugWindows, TheConsecutiveWinStopsOneShortOfTheNextBonus) {
    const PrefsValueInt& streak = WinCountManager::instance().winCountPrefs;
    // From 0 the streak goes to 9, since 10 brings a bonus, and from 10 to 18, just before 19.
    // Values that already stand one short stay where they are.
    for (const auto& [before, after] : {std::pair{0, 9}, {9, 9}, {10, 18}, {54, 54}, {60, 60}}) {
        streak.SetValue(before);
        Open<WindowConfig>();
        Tap("ConsecutiveWin");
        EXPECT_EQ(streak.value(), after);
    }
    // Each tap still wins the match, including those that left the streak unchanged.
    EXPECT_EQ(match.wins, 5);
}

class ReleaseWithDebugSettings : public Windows {
protected:
    // The debug settings are on but the build is a release build: the buttons appear, yet neither
    // the match nor the streak may change.
    ReleaseWithDebugSettings() : Windows({.appDebug = true}) {}
};

TEST_F(ReleaseWithDebugSettings, TheWinButtonsAreShownButWinNothing) {
    const PrefsValueInt& streak = WinCountManager::instance().winCountPrefs;
    for (const char* name : {"Win", "ConsecutiveWin"}) {
        Open<WindowConfig>();
        Tap(name);
    }
    EXPECT_EQ(match.wins, 0);
    EXPECT_EQ(streak.value(), 0);
}

TEST_F(Windows, TheLessonsOptionWindowAsksBeforeLeaving) {
    Open<WindowConfigTutorial>();
    scene.Shot("window_config_tutorial");
    Tap("Exit");
    scene.Run(0.3);
    // The text is compared with its colour codes in place, as the label holds it.
    EXPECT_TRUE(scene.ShowsText("[FFFF00][オプション][FFFFFF]画面から"));
    Tap("No");
    EXPECT_FALSE(lesson.exited);
    Tap("Exit");
    Tap("Yes");
    scene.RunUntil([&] { return lesson.exited; });
}

// Every rule's name stays on its lamp in the rule windows, a long one drawn smaller.
TEST_F(Windows, EveryRuleNameStaysOnItsLamp) {
    Open<WindowRule>();
    for (const Ref<ButtonRule>& lamp : scene.Find("RuleView").GetAllInChildren<ButtonRule>()) {
        const Rect back = lamp->node().Find("Button")->widget()->worldRect();
        // The rectangles are axis-aligned, so the whole name is on the lamp if its two opposite
        // corners are.
        const Rect name = lamp->label()->worldRect();
        EXPECT_TRUE(back.Contains(name.min) && back.Contains(name.max)) << lamp->node().path();
    }
}

// A question, a rule's detail or a help text over a window takes the window's place, so that one titled frame stands
// on the screen, and the window comes back when what stood over it has gone.
TEST_F(Windows, WhatOpensOverAWindowStandsInItsPlace) {
    // Each case names the window below, the button that opens something over it, what closes that
    // again, and how to get there. The last one needs two steps, because the rule's detail itself
    // is opened from the rule window.
    const struct {
        std::string window;
        std::string button;
        std::string closer;
        std::function<void()> open;
    } cases[] = {
        {"WindowConfig", "Suspend", "DialogYN/No", [this] { Open<WindowConfig>(); }},
        {"WindowConfigTutorial", "Exit", "DialogYN/No", [this] { Open<WindowConfigTutorial>(); }},
        {"WindowRule", "Reset", "DialogYN/No", [this] { Open<WindowRule>(); }},
        {"WindowRule", "LampKakumei", "WindowRuleDetail/Close", [this] { Open<WindowRule>(); }},
        {"WindowRuleTutorial", "LampGame", "WindowRuleDetail/Close", [this] { Open<WindowRuleTutorial>(GxRuleNew()); }},
        {"WindowRuleDetail", "kakumei/Question", "WindowRuleHelp/Close",
         [this] {
             Open<WindowRule>();
             Tap("LampKakumei");
         }},
    };
    for (const auto& [window, button, closer, open] : cases) {
        open();
        Tap(button);
        scene.Run(0.3);
        EXPECT_TRUE(scene.CanTap(closer)) << window << " " << button;
        // Only the window's frame is checked as hidden; the window itself lives on and must be
        // usable once the upper one has closed.
        EXPECT_FALSE(scene.IsShown(window + "/Window")) << window << " " << button;
        Tap(closer);
        EXPECT_TRUE(scene.CanTap(window + "/Close")) << window << " " << button;
        Tap(window + "/Close");
        scene.Run(0.3);
    }
    EXPECT_FALSE(lesson.exited);
}

TEST_F(Windows, TheyCloseWhenNothingCanBeSaved) {
    // The global data is created first, while its folder still exists. From then on only the
    // saving can fail, not the first loading.
    GlobalData::instance();
    const auto data = Device::current().dataPath();
    std::filesystem::remove_all(data);
    // A file stands where the folder should be, so nothing can be written below that path.
    Files::WriteText(data, "a file in place of the folder");

    const auto config = Open<WindowConfig>();
    scene.Back();
    scene.RunUntil([&] { return !config; });
    const auto rule = Open<WindowRule>();
    scene.Back();
    scene.RunUntil([&] { return !rule; });
    // One error for each window: the failed save is reported, but it does not keep the window
    // open.
    EXPECT_EQ(scene.TakeErrors().size(), 2u);
}

TEST_F(Windows, EveryHelpTextFitsItsWindow) {
    const HelpTexts help = HelpTexts::Load();
    // There is one help text for each rule and each setting, and the one extra is "hikitugi",
    // which belongs to neither and has a title sprite of its own name. Adding a field without its
    // text breaks this count.
    EXPECT_EQ(help.keys.size(), GxRuleNew::Fields().size() + ConfigField::All().size() + 1);
    EXPECT_THAT([&] { help.GetText("nothing"); }, testing::ThrowsMessage<std::exception>("key not found! key=nothing"));

    for (const std::string& key : help.keys) {
        const auto window = CreateTemplate::CreateFromResources<WindowRuleHelp>();
        window->Open(key, key == "hikitugi" ? "op_inherit" : "title_" + key);
        EXPECT_GT(window->titleSprite->width(), 0) << key;
        // The text must fit the visible part of the scroll view, so that it can be read without
        // scrolling.
        EXPECT_LE(window->text->height(), window->scrollView->node().panel()->clip->size().y) << key;
        scene.Step(8);
        scene.Shot("help_" + key);
        scene.Tap("Close");
    }
}

TEST_F(Windows, TheMatchMusicFollowsTheSettingAndKeepsItsDrawForAQuarterOfAnHour) {
    BgmInGame& bgm = BgmInGame::instance();
    // Moves the clock on and asks for the clip to be reset, as a new round would be free to do;
    // the draw itself is renewed only when a quarter of an hour has passed.
    const auto nextTune = [&](double secondsLater) {
        scene.device.AdvanceClock(secondsLater);
        bgm.ResetClip();
        return bgm.GetClip()->name();
    };
    const std::string first = nextTune(0);
    // Fourteen steps of one minute stay just within the quarter of an hour, so the first tune must
    // hold throughout.
    for (int minute = 1; minute < 15; ++minute) EXPECT_EQ(nextTune(60), first);
    int draws = 0;
    while (draws < 30 && nextTune(15 * 60) == first) ++draws;
    // A new draw may give the same tune again, so up to 30 are made; a different one is expected
    // long before that.
    EXPECT_LT(draws, 30);

    for (const InGameBgm choice : {InGameBgm::A, InGameBgm::B}) {
        GlobalData::instance().config.soundBgmInGame = choice;
        // A fixed choice takes effect at the next GetClip, with no reset and no wait for the draw
        // to run out.
        EXPECT_EQ(bgm.GetClip()->name(), BgmInGame::GetClipName(choice));
    }
}

}  // namespace
}  // namespace gorvex::test
