/*
 * Shows the current rule set for editing over a match, or lets the lesson's rules take its place
 * for reading. Both windows work on the one global record, which is why the lesson window must put
 * the player's rules back.
 */
#include "options/windows/window_rule.h"

#include "kit/dialogs/dialog_common.h"
#include "kit/global_data.h"
#include "kit/utility.h"

namespace gorvex {
namespace {

GxRuleNew& CurrentRule() {
    return GlobalData::instance().rule;
}

void CloseAndDestroy(Component& window) {
    window.StartRoutine(window.Get<DialogAnime>()->Close(false, [&window] { window.node().Destroy(); }));
}

}  // namespace

void WindowRule::Wake() {
    ctl_ = Utility::FindWithTag<MatchHost>();
}

void WindowRule::Open() {
    SetActive(true);
    ruleView->SetRule(CurrentRule(), true);
    StartRoutine(Get<DialogAnime>()->Open(false));
}

void WindowRule::OnButtonClose() {
    // A full disk must not keep the window over the table.
    LogFailure([] { CurrentRule().Save(); });
    CloseAndDestroy(*this);
    // Compares whole records, so a change that was undone again brings no notice.
    if (ctl_ && RuleRecordText(ctl_->ruleNow()) != RuleRecordText(CurrentRule())) {
        DialogCommon::Create("変更したルールは\r\n次のラウンドから\r\n有効になります。");
    }
}

void WindowRule::OnButtonReset() {
    StartRoutine(Get<DialogAnime>()->GiveWayTo(AskToResetRule([view = ruleView] {
        ResetCurrentRule();
        // Repaints the lamps, which still show the rules from before the reset.
        if (view) view->SetRule(CurrentRule(), true);
    })));
}

void WindowRuleTutorial::Open(const GxRuleNew& rule) {
    SetActive(true);
    // Only the first Open stores the player's rules; a second would store the lesson's.
    if (!ruleConfig_) ruleConfig_ = CurrentRule();
    CurrentRule() = rule;
    ruleView->SetRule(CurrentRule(), false);
    StartRoutine(Get<DialogAnime>()->Open(false));
}

void WindowRuleTutorial::OnButtonClose() {
    RestorePlayersRule();
    CloseAndDestroy(*this);
}

void WindowRuleTutorial::RestorePlayersRule() {
    // Emptied as it is restored, so the call from OnDestroy after a normal close does nothing.
    if (ruleConfig_) CurrentRule() = *std::exchange(ruleConfig_, std::nullopt);
}

}  // namespace gorvex
