/*
 * Builds and runs a dialog with two large tiles and a close button. A caller awaits Open and then
 * reads result(). Each button goes through Choose, which stores the answer and closes the
 * DialogBase on the same node; that ends the caller's wait.
 */
#include "menus/title/dialog_select_ranking.h"

#include "kit/dialogs/dialog_layout.h"
#include "kit/parts/backkey_binding.h"

namespace gorvex {
namespace {

struct Choice {
    std::string name;
    float x = 0;
    std::string picture;
    std::string caption;
    std::string hint;
};

void BuildChoice(AnyNode window, const Choice& choice, Action onClick) {
    // The tiles are 252 wide and sit at -134 and 134, so each keeps 8 from the middle and 16 lie
    // between them.
    const auto tile = ui::Button(
        window,
        {.name = choice.name, .at = {choice.x, 36}, .size = {252, 272}, .atlas = "games_service", .face = "row_bright"},
        std::move(onClick));
    ui::Sprite(tile->face,
               {.at = {0, 44}, .size = {230, 190}, .sprite = "glow", .color = theme::gilt.WithAlpha(0.35f)});
    ui::Sprite(tile->face, {.at = {0, 46}, .atlas = "games_service", .sprite = choice.picture});
    ui::Label(tile->face,
              {.at = {0, -60}, .text = choice.caption, .style = theme::title.Sized(36).Colored(theme::giltLight)});
    ui::Label(tile->face, {.at = {0, -106}, .text = choice.hint, .style = theme::note.Colored(theme::ivory)});
}

}  // namespace

void DialogSelectRanking::Template(Node& root) {
    const auto window = ui::DialogFrame(root, {.size = {600, 490}, .title = "記録を見る"});
    // Must be on the same node as DialogSelectRanking, which reaches it through Get.
    root.Add<DialogBase>();
    auto& dialog = root.Add<DialogSelectRanking>();
    BuildChoice(window,
                {.name = "Ranking", .x = -134, .picture = "podium", .caption = "ランキング", .hint = "総資産の順位"},
                [&dialog] { dialog.OnButtonRanking(); });
    BuildChoice(window,
                {.name = "Jisseki", .x = 134, .picture = "honours", .caption = "実績", .hint = "対戦と収集の勲章"},
                [&dialog] { dialog.OnButtonJisseki(); });
    // The back key is bound to this button, so it gives Result::Close.
    ui::Button(window, {.name = "Close", .at = {0, -164}, .face = "b_close"}, [&dialog] { dialog.OnButtonClose(); })
        ->node()
        .Add<BackkeyBinding>();
}

Routine DialogSelectRanking::Open() {
    // Clears the answer of an earlier opening; None remains if the dialog closes without a button.
    result_ = Result::None;
    co_await Get<DialogBase>()->Open();
}

void DialogSelectRanking::Choose(Result result) {
    // Stored before Close, so the answer is there when the waiting caller goes on.
    result_ = result;
    Get<DialogBase>()->Close();
}

}  // namespace gorvex
