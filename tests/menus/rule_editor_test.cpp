/*
 * Drives the rule screen through whole runs of the game, editing by taps and then reading the
 * rules back after a kill or a restart. Leaving by Back keeps the edits, and a round that is
 * suspended adds a notice if its rules have changed. Ending the run without Back drops them.
 */
#include <gtest/gtest.h>

#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "progress/game_progress.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

TEST(RuleEditor, TellsOfASuspendedRoundOnlyWhenTheRulesDiffer) {
    using Progress = GameProgress::Progress;
    const std::vector<std::string> change{"LampSkip", "skip/Off", "Close"};
    const struct {
        const char* why;
        Progress progress;
        std::vector<std::string> taps;
        bool tells;
        bool skipSaved;
    } cases[] = {
        {"a change", Progress::InRound, change, true, false},
        {"a change between rounds", Progress::NextRound, change, false, false},
        {"changed back", Progress::InRound, {"LampSkip", "skip/Off", "skip/On", "Close"}, false, true},
        {"a reset", Progress::InRound, {"Reset", "Yes"}, true, false},
        {"a reset declined", Progress::InRound, {"Reset", "No"}, false, true},
    };
    // Each case gets its own driver, so neither rules nor progress leak into the next. The rule
    // skip starts as true, so "skip/Off" is a real change and "skip/On" after it undoes the
    // change.
    for (const auto& [why, progress, taps, tells, skipSaved] : cases) {
        GameDriver game;
        GameProgress::SetProgress(progress);
        GlobalData::instance().rule.skip = true;
        game.Open("Rule");
        for (const std::string& name : taps) game.TapWhenReady(name);
        game.TapWhenReady("Back");
        // Without a notice the transition has begun once Back is tapped; with one it waits until
        // the dialog is closed.
        EXPECT_EQ(TransitionScene::isRunning(), !tells) << why;
        if (tells) game.TapWhenReady("DialogCommon/Close");
        game.RunUntil(TransitionScene::isRunning);
        // The run is ended before the rule is read, so the value is the stored one.
        game.Kill();
        EXPECT_EQ(GlobalData::instance().rule.skip, skipSaved) << why;
    }
}

TEST(RuleEditor, FitsOtherScreensAndForgetsEditsThatWereNotLeftByBack) {
    for (const ScreenSize size : {ScreenSize{1080, 2340}, ScreenSize{768, 1024}}) {
        GameDriver game({.screen = size});
        game.Open("Rule");
        game.Shot("rule_" + std::to_string(size.width));
        // One rule is changed but Back is never tapped, so after the restart the rules must equal
        // the defaults.
        for (const char* name : {"LampPlayerNum", "Close", "LampGame", "passOnce/On"}) game.TapWhenReady(name);
        game.Restart();
        EXPECT_EQ(GlobalData::instance().rule, GxRuleNew());
    }
}

}  // namespace
}  // namespace gorvex::test
