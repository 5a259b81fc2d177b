/*
 * Fills and places the detail and help windows, and refreshes the summary's lamps when a detail
 * window closes.
 */
#include "options/windows/window_rule_detail.h"

namespace gorvex {

void WindowRuleDetail::Open(const Ref<RuleView>& ruleView, int depth) {
    ruleView_ = ruleView;
    SetActive(true);
    node().panel()->depth = depth;
}

void WindowRuleDetail::OnButtonClose() {
    if (ruleView_) ruleView_->UpdateRule();
    node().Destroy();
}

void WindowRuleHelp::Open(const std::string& paramName, const std::string& spriteName, AtlasPtr atlas) {
    SetActive(true);
    if (atlas) titleSprite->SetAtlas(std::move(atlas));
    SetTitleSpriteName(spriteName);
    SetMesasge(helpTexts.GetText(paramName));
    Open();
}

void WindowRuleHelp::Open() {
    SetActive(true);
    // The search starts at the parent; from its own node it would find the depth set here and
    // climb with each Open.
    scrollView->node().panel()->depth = EnclosingPanelDepth(*scrollView->node().parent()) + 1;
    fitToText();
    scrollView->SetOffset(0);
}

void WindowRuleHelp::SetTitleSpriteName(const std::string& name) {
    titleSprite->SetSpriteName(name);
    titleSprite->FitNaturalSize();
}

int EnclosingPanelDepth(const Node& node) {
    for (const Node* above = &node; above; above = above->parent()) {
        // A panel without a depth of its own is passed over.
        if (above->panel() && above->panel()->depth) return *above->panel()->depth;
    }
    return 0;
}

}  // namespace gorvex
