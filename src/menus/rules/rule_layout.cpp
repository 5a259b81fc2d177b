/*
 * Builds the rule screen around a Rule component on the root, with the summary between header and
 * footer, and ties the buttons to that component.
 */
#include "kit/screen_layout.h"
#include "menus/rules/rule.h"
#include "options/options_layout.h"

namespace gorvex {
namespace {

constexpr float footerHeight = 124;
constexpr float summaryWidth = 608;
constexpr float widestPitch = 108;

}  // namespace

void RuleLayout(Node& root) {
    const auto screen = ui::Screen(root, {.background = "bg_navy"});
    const Vec2 view = World::current().viewSize();
    auto& editor = root.Add<Rule>();

    const float room = view.y - ui::headerHeight - footerHeight - 2 * theme::margin;
    const auto summary = ui::Panel(screen, {.name = "Summary", .depth = 1});
    // Half the difference of the two bars puts the panel midway between them. The line pitch
    // shares out the room up to a cap: for ten lines, a room of 1000 gives 100, while 1200 gives
    // 108.
    editor.ruleView = ui::RuleSummary(summary, {0, (footerHeight - ui::headerHeight) / 2}, summaryWidth,
                                      std::min(room / ui::ruleSummaryLines, widestPitch));

    // The capture refers to the component on root, not to a local object, so the handler still
    // works after this function returns, for as long as the component lives.
    ui::Header(screen, "ルール設定", [&editor] { editor.OnButtonBack(); });
    const auto footer = ui::Sprite(
        ui::Anchor(screen, Anchor::Side::Bottom),
        {.name = "Footer", .at = {0, footerHeight / 2}, .size = {view.x, footerHeight}, .sprite = "footer_bar"});
    ui::Label(footer, {.name = "Hint",
                       .at = {-summaryWidth / 2 + 8, -6},
                       .text = "ルール名をタップすると\n詳しい設定が開きます",
                       .style = theme::note.Sized(22),
                       .pivot = Pivot::left,
                       .align = Align::Left});
    ui::Button(footer, {.name = "Reset", .at = {summaryWidth / 2 - 106, -8}, .face = "button_ruby", .text = "初期化"},
               [&editor] { editor.OnButtonReset(); });
}

}  // namespace gorvex
