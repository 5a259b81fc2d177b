/*
 * Builds either match screen in the same way: a table layout comes first, and AddMatch then puts
 * the game control on the same root and connects it to the table's pieces. The two entry points
 * differ in the table builder and in the isLayoutPrime flag. The table has to arrive with its
 * three buttons and its streak and hearts places filled in, since AddMatch uses them at once.
 */
#include "match/match_layout.h"

#include "match/control/game_control.h"
#include "match/layout/table_parts.h"
#include "match/result/round_result.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "shop/life_view.h"

namespace gorvex {
namespace {

void AddMatch(Node& root, const Table& table, bool isLayoutPrime) {
    root.Add<GameControlDebug>();
    root.Add<GameCenterInGame>();

    auto& control = root.Add<GameControl>();
    control.isLayoutPrime = isLayoutPrime;
    control.table = table;
    control.sePass = AudioClip::Load("se_pass");
    control.seSkip = AudioClip::Load("se_skip");
    control.windowConfigTemplate = WindowConfig::Template;
    control.windowRuleTemplate = WindowRule::Template;
    control.roundResultTemplate = RoundResult::Template;
    control.winCount = ui::StreakPlaque(table.streakPlace, {0, 0}, 0.8f);
    ui::HeartCounter(table.heartsPlace, {.compact = true});

    // The captured reference leads to the component on the root, not to a local, so it still holds
    // after this function has returned.
    table.buttonRule->onClick.Add(control, [&control] { control.OnButtonRule(); });
    table.buttonConfig->onClick.Add(control, [&control] { control.OnButtonConfig(); });
    table.buttonSkip->onClick.Add(control, [&control] { control.OnButtonSkip(); });
}

}  // namespace

void GamePrimeLayout(Node& root) {
    AddMatch(root, ui::PrimeTable(root), true);
}

void GameDuoLayout(Node& root) {
    AddMatch(root, ui::DuoTable(root), false);
}

}  // namespace gorvex
