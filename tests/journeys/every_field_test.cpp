// Every rule and setting is changed through its row, by taps, and is still so after a restart.
#include <gtest/gtest.h>

#include "kit/transition_scene.h"
#include "options/rows/rule_field.h"
#include "options/rows/rule_field_dropdown.h"
#include "options/rule_view.h"
#include "options/windows/window_rule_detail.h"
#include "support/game/game_driver.h"

namespace gorvex::test {
namespace {

// Fixture that works the options screens through the names of their rows. Both tests follow one
// order: Visit opens a screen from the title, the helpers change the rows, and LeaveAndRestart
// goes back to the title and kills the game, after which the stored values are compared with a
// copy taken before.
class EveryField : public testing::Test {
protected:
    EveryField() { game.frameSeconds = 0.05; }

    RuleField& Row(const std::string& name) {
        Node& row = game.Find(name);
        // A row inside a scroll view is brought into view first, so that the taps that follow can
        // reach it. A row without such a parent is used where it stands.
        if (const auto list = row.GetInParents<ScrollView>()) list->Reveal(row.widget()->worldRect());
        return *row.Get<RuleField>();
    }

    void ReadHelp(const std::string& name) {
        game.TapWhenReady(name + "/Question");
        const auto help = game.FindComponent<WindowRuleHelp>();
        EXPECT_EQ(help->mesasge(), help->helpTexts.GetText(name));
        game.Back();
    }

    void Choose(const std::string& name, int value) {
        game.TapWhenReady(name + "/ButtonOpen");
        game.TapWhenReady(name + "/Item" + std::to_string(value));
        // The list has to be gone before the row is read and before the next choice taps the same
        // button.
        game.RunUntil([&] { return !game.IsShown("DropdownList"); });
        RuleField& row = Row(name);
        EXPECT_EQ(row.Obj2Int(row.value()), value) << name;
        // A value without a label leaves an empty text of no width, which the check of the value
        // alone would miss.
        EXPECT_GT(game.Find(name + "/ButtonOpen/Text").widget()->width(), 0) << name << " has no name for " << value;
    }

    // Tries every choice, and ends on one that the row did not start with.
    void TryChoices(const std::string& name, int first, int last) {
        // The starting value is chosen again first, and the loop then skips it. With choices 1 to
        // 3 and a start of 3 the order is 3, 1, 2; with a start of 2 it is 2, 1, 3. Ending away
        // from the start takes at least two choices.
        const int start = Row(name).Obj2Int(Row(name).value());
        Choose(name, start);
        for (int value = first; value <= last; ++value) {
            if (value != start) Choose(name, value);
        }
    }

    void Visit(const std::string& screen) {
        game.BootToTitle();
        game.Tap(screen);
        game.RunUntilScreen(screen);
        game.RunUntil([] { return !TransitionScene::isRunning(); });
    }

    void LeaveAndRestart() {
        game.Tap("Back");
        game.RunUntilScreen("Title");
        game.Kill();
    }

    GameDriver game;
};

TEST_F(EveryField, OfTheRules) {
    const GxRuleNew defaults;
    Visit("Rule");
    game.Shot("rule");
    for (const RuleGroup& group : RuleGroups()) {
        game.TapWhenReady("Lamp" + std::string(group.name));
        game.Run(0.2);
        game.Shot("detail_" + std::string(group.name));
        // The master comes last, because its dependents switch it on.
        for (auto field = group.fields.rbegin(); field != group.fields.rend(); ++field) {
            const std::string name(*field);
            const GxRuleNew::Field& known = *GxRuleNew::FindField(name);
            ReadHelp(name);
            if (known.isSwitch()) {
                // Taps the side opposite to the default, so the switch ends up changed.
                game.TapWhenReady(name + (known.get(defaults) ? "/Off" : "/On"));
            } else {
                TryChoices(name, known.firstValue, known.lastValue());
            }
        }
        game.Back();
    }
    const GxRuleNew edited = GlobalData::instance().rule;
    LeaveAndRestart();

    EXPECT_EQ(GlobalData::instance().rule, edited);
    // Equality after the restart would also hold if nothing had been changed. This loop goes
    // through Fields() and not the groups, so a rule that no group lists fails here too.
    for (const GxRuleNew::Field& field : GxRuleNew::Fields()) {
        EXPECT_NE(field.get(edited), field.get(defaults)) << field.name;
    }
}

TEST_F(EveryField, OfTheSettings) {
    const GlobalData::Config defaults;
    Visit("Option");
    for (const ConfigField& field : ConfigField::All()) {
        const std::string name(field.name);
        const RuleField& row = Row(name);
        ReadHelp(name);
        if (name == "soundBgmInGame") {
            TryChoices(name, 1, 3);
        } else if (name == "layoutDUO") {
            TryChoices(name, 0, 1);
        } else if (row.paramType() == RuleField::ParamType::Float) {
            // One tap has to move the value off its default, or the last loop of the test fails
            // for this setting.
            game.Tap(name + "/Slider");
        } else {
            // Goes by the present state of the row, where the rules test goes by the defaults.
            game.Tap(name + (row.isEnabled() ? "/Off" : "/On"));
        }
    }
    const GlobalData::Config edited = GlobalData::instance().config;
    LeaveAndRestart();

    EXPECT_EQ(GlobalData::instance().config, edited);
    for (const ConfigField& field : ConfigField::All()) EXPECT_NE(field.get(edited), field.get(defaults)) << field.name;
}

}  // namespace
}  // namespace gorvex::test
