/*
 * Plays the options screen by taps on its rows and checks what they do to sound, links, stored
 * data and the debug figures. The fixtures own the running game; their Tap scrolls a row into view
 * before touching it, and effects are read from the singletons or from the unattended desktop,
 * which records links and vibrations. Several tests restart or kill the game so that they see what
 * was saved and not just what is in memory.
 */
#include <gmock/gmock.h>

#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "kit/tressly_lib.h"
#include "menus/settings/option_control.h"
#include "options/rows/config_field_debug_tenpenchii.h"
#include "platform/core/text.h"
#include "platform/services/unattended_desktop.h"
#include "progress/collection_manager.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/win_count_manager.h"
#include "server/url_definition.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

GlobalData::Config& Config() {
    return GlobalData::instance().config;
}

class Settings : public testing::Test {
protected:
    explicit Settings(DeviceOptions options = {}) : game(std::move(options)) {}

    // The rows stand in a scroll view, and one outside its visible part cannot be tapped. A test
    // that uses a position directly, without Tap, needs its row to be in view already.
    void Reveal(const std::string& name) {
        game.FindComponent<ScrollView>()->Reveal(game.Find(name).widget()->worldRect());
    }

    void Tap(const std::string& name) {
        Reveal(name);
        game.TapWhenReady(name);
    }

    static int SamplesPlayed() { return static_cast<int>(std::ranges::count(Audio::history(), "se_change")); }
    static const AudioSource& Music() { return SoundManager::instance()->sourceBgm(); }

    GameDriver game;
};

TEST_F(Settings, TheMusicFollowsItsRows) {
    game.Open("Option");
    game.Shot("option");
    EXPECT_EQ(Music().clip->name(), "bgm_option");
    // A tap on the slider lands in its middle, hence a volume of about a half.
    Tap("soundVolumeBgm/Slider");
    EXPECT_NEAR(Music().volume, 0.5, 0.1);
    Tap("sound/Off");
    // Switching the sound off silences the music but leaves the stored volume alone, so switching
    // it on can restore the value from the slider.
    EXPECT_EQ(Music().volume, 0);
    Tap("sound/On");
    EXPECT_EQ(Music().volume, Config().soundVolumeBgm);

    // Choosing a tune plays it at once as a preview. Item3 names no single tune, so the screen's
    // own music stays; the 1.2 s allow for the change of clip.
    for (const auto& [item, heard] : {std::pair{"Item3", "bgm_option"}, {"Item2", "bgm_game02"}}) {
        Tap("soundBgmInGame/ButtonOpen");
        game.TapWhenReady(item);
        game.Run(1.2);
        EXPECT_EQ(Music().clip->name(), heard);
    }
}

TEST_F(Settings, SamplesAreSpacedAndAPauseSaves) {
    // With the music at volume 0 the source must not play at all, which is checked further down.
    Config().soundVolumeBgm = 0;
    game.Open("Option");
    const float length = game.FindComponent<OptionControl>()->seChange->length();
    Tap("sound/On");
    EXPECT_EQ(SamplesPlayed(), 0) << "not right after the screen has opened";
    game.Run(length);
    Tap("sound/On");
    EXPECT_EQ(SamplesPlayed(), 1);
    EXPECT_FALSE(Music().isPlaying());

    game.Run(length);
    const Vec2 knob = game.Find("soundVolumeSe/Knob").position();
    // A sample may start only when one sample's length has passed since the last. A drag of 1.8
    // lengths has room for one at its start and one after a full length, which makes 3 with the
    // one before.
    game.Drag(knob, knob - Vec2{100, 0}, 1.8 * length);
    EXPECT_EQ(SamplesPlayed(), 3);

    for (const char* name : {"vibration/Off", "vibration/On"}) Tap(name);
    // Two taps give one vibration: only switching it on is felt.
    EXPECT_EQ(UnattendedDesktop::current().vibrations, 1);
    game.Restart();
    EXPECT_TRUE(Config().vibration);
}

TEST_F(Settings, TheSupportButtonsLeadWhereTheySay) {
    Life::instance().Add(3, true);
    game.Open("Option");
    EXPECT_FALSE(game.IsShown("Debug"));
    Tap("Help");
    game.Shot("option_end");
    // Held by reference, so back() is the newest link after each tap.
    const auto& links = UnattendedDesktop::current().links;
    EXPECT_EQ(links.back(), URLDefinition::HELP());

    Tap("LifeDetail");
    game.Run(0.4);
    game.Shot("option_hearts");
    EXPECT_TRUE(game.ShowsText("購入したハート\n3個\n\n無料で獲得したハート\n5個"));
    game.Back();

    Tap("Hikitugi");
    game.TapWhenReady("DialogHikitugi/Help");
    EXPECT_TRUE(game.ShowsText("引き継ぎの手順"));
    game.Run(0.2);
    game.Shot("option_transfer_help");
    game.TapWhenReady("WindowRuleHelp/Close");
    game.TapWhenReady("DialogHikitugi/Close");

    const std::string oldId = TresslyLib::GetUniqueId();
    Tap("Support");
    EXPECT_THAT(links.back(), HasSubstr(Text::PercentEncode("Ver:3.1.0 Type:Option\n")));
    // While the id has never changed, the mail's text ends with the id and one space. After a
    // change the new id comes first and the former one follows behind OLD:, so support can match
    // both.
    EXPECT_THAT(links.back(), EndsWith(Text::PercentEncode("\nID:" + oldId + " ")));
    TresslyLib::SetUniqueId("new");
    Tap("Support");
    EXPECT_THAT(links.back(), EndsWith(Text::PercentEncode("\nID:new  OLD:" + oldId)));

    Tap("hispeed/On");
    Tap("Tutorial");
    game.TapWhenReady("Yes");
    // The run is ended as soon as the way to the tutorial has begun, so the speed setting must
    // have been saved by then.
    game.RunUntil(TransitionScene::isRunning);
    game.Kill();
    EXPECT_TRUE(Config().hispeed);
}

TEST_F(Settings, TheMatchDataResetAsksFirstAndKeepsTheRest) {
    GameProgress::SetProgress(GameProgress::Progress::InRound);
    NpcManager::instance().SetNpc(20);
    NpcManager::instance().Save();
    WinCountManager::instance().SetWinCount(7);
    Life::instance().Add(3, true);
    game.Open("Option");

    Tap("ResetGame");
    game.TapWhenReady("No");
    Tap("ResetGame");
    // Checked while the question is open for the second time: neither the earlier No nor the
    // button itself has touched the match.
    EXPECT_TRUE(GameProgress::isInRound());
    game.TapWhenReady("Yes");
    game.RunUntil([&] { return game.ShowsText("対戦情報を初期化しました。"); });
    EXPECT_TRUE(NpcManager::instance().currentNpcs().empty());

    // The restart shows that the reset reached the stored data. Bought hearts are not match data
    // and must survive it.
    game.Restart();
    EXPECT_TRUE(GameProgress::isNone());
    EXPECT_TRUE(NpcManager::instance().currentNpcs().empty());
    EXPECT_EQ(WinCountManager::instance().winCount(), 0);
    EXPECT_EQ(Life::instance().numPaid, 3);
}

class DebugSettings : public Settings {
protected:
    DebugSettings() : Settings({.debugBuild = true, .appDebug = true}) {}
};

TEST_F(DebugSettings, RowsChangeTheFiguresThatTheyShow) {
    Life::instance().Add(2, true);
    game.Open("Option");
    const size_t pictures = CollectionManager::instance().itemList.size();
    // The steps build on each other. Five free hearts and two bought ones make 7, so Minus shows
    // 6; the first Zero goes down to 5 and the second to 0, from which Plus gives 1.
    const std::pair<std::string, std::string> steps[] = {
        {"DebugHeart/Minus", "ハート 6"},
        {"DebugHeart/Zero", "ハート 5"},
        {"DebugHeart/Zero", "ハート 0"},
        {"DebugHeart/Plus", "ハート 1"},
        {"DebugHeartCase/Minus", "ハートケース 5"},
        {"DebugHeartCase/Plus", "ハートケース 6"},
        {"DebugHeartCase/Reset", "ハートケース 5"},
        {"DebugNpcLevel/Plus", "相手のレベル 2.0"},
        {"DebugNpcLevel/Reset", "相手のレベル 0.0"},
        {"DebugCollection/Complete", "絵画 " + std::to_string(pictures) + "枚"},
    };
    for (const auto& [button, shown] : steps) {
        Tap(button);
        EXPECT_TRUE(game.ShowsText(shown)) << button;
    }
    EXPECT_GT(Life::instance().timeNext(), DateTime::UtcNow().ticks()) << "the full stock started its timer";

    Tap("ThrowTest");
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("test")));
    game.Shot("option_debug");
}

TEST_F(DebugSettings, EveryButtonThatTakesTheFingerLeadsSomewhere) {
    game.Open("Option");
    for (const Ref<Button>& button : game.root().GetAllInChildren<Button>()) {
        const Collider* collider = button->node().collider();
        // Passes over buttons that a finger cannot reach, whether hidden, disabled or without a
        // live collider; the rest must have a handler.
        if (!button->isLive() || !button->interactable() || !collider || !collider->isLive()) continue;
        EXPECT_FALSE(button->onClick.empty()) << button->node().path();
    }
}

TEST_F(DebugSettings, TheServerAndTheCataclysmHoldOnlyInADebugBuild) {
    game.Open("Option");
    Tap("DebugTenpenchii/On");
    Tap("DebugDevURL/On");
    EXPECT_TRUE(game.world().isQuitRequested());
    game.Restart();
    EXPECT_TRUE(ConfigFieldDebugTenpenchii::isForceTenpen());
    EXPECT_EQ(URLDefinition::env(), URLDefinition::Env::Production);

    // The stored switch is left as it is and only the build changes, so the setting must be
    // ignored by a release build and not merely be absent.
    game.device.options.debugBuild = false;
    game.Restart();
    EXPECT_FALSE(ConfigFieldDebugTenpenchii::isForceTenpen());
}

}  // namespace
}  // namespace gorvex::test
