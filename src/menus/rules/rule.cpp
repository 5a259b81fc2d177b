/*
 * Shows the current rule set and decides on leaving whether the player must first be told that
 * changes wait for the next round. Start keeps a text record of the rules, OnButtonBack compares
 * it with a fresh one, and both ways out end in GoToTile.
 */
#include "menus/rules/rule.h"

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/global_data.h"
#include "kit/transition_scene.h"
#include "progress/game_progress.h"

namespace gorvex {
namespace {

constexpr char suspendedNotice[] =
    "対戦中の中断データがあります。\r\n\r\n変更したルールは\n対戦中のラウンド終了後、\r\n次のラウンドから有効になります"
    "。";

GxRuleNew& CurrentRule() {
    return GlobalData::instance().rule;
}

}  // namespace

void Rule::Start() {
    ruleView->SetRule(CurrentRule(), true);
    ruleBack_ = RuleRecordText(CurrentRule());
}

void Rule::OnButtonBack() {
    // Comparing records means that a rule changed and then set back counts as unchanged.
    if (RuleRecordText(CurrentRule()) == ruleBack_ || !GameProgress::isInRound()) return GoToTile();
    const auto notice = CreateTemplate::CreateFromResources<DialogCommon>();
    StartRoutine(notice->Open(suspendedNotice, false, [this, notice] {
        notice->node().Destroy();
        GoToTile();
    }));
}

void Rule::OnButtonReset() {
    DialogBase::RunOnUiRoot(AskToResetRule([this] { ResetRule(); }));
}

void Rule::GoToTile() {
    // A full disk must not keep the player on this screen.
    LogFailure([] { CurrentRule().Save(); });
    TransitionScene::LoadLevel("Title", false);
}

void Rule::ResetRule() {
    ResetCurrentRule();
    // The view is filled again because the rules changed beneath it. ruleBack_ stays, so a reset
    // counts as an edit too.
    ruleView->SetRule(CurrentRule(), true);
}

}  // namespace gorvex
