// The two windows that lamps and rows open on any screen: the rows of one group of rules, and the help for one row.
// Each is made anew for every opening.
#pragma once

#include <string>

#include "options/help_texts.h"
#include "options/rule_view.h"

namespace gorvex {

class WindowRuleDetail : public Component {
public:
    static Layout TemplateOf(const RuleGroup& group);

    void Open(const Ref<RuleView>& ruleView, int depth);
    void OnButtonClose();
    const Ref<RuleView>& ruleView() const { return ruleView_; }

private:
    Ref<RuleView> ruleView_;
};

class WindowRuleHelp : public Component {
public:
    static void Template(Node& root);

    // Without an atlas the title picture comes from the window's own. Raises for a key without text.
    void Open(const std::string& paramName, const std::string& spriteName, AtlasPtr atlas = nullptr);
    void Open();
    void OnButtonClose() { node().Destroy(); }

    const std::string& titleSpriteName() const { return titleSprite->spriteName(); }
    void SetTitleSpriteName(const std::string& name);
    const std::string& mesasge() const { return text->text(); }
    void SetMesasge(const std::string& message) { text->SetText(message); }

    HelpTexts helpTexts;
    Ref<Sprite> titleSprite;
    Ref<Label> text;
    Ref<ScrollView> scrollView;
    Action fitToText;
};

// The depth of the layer that a node is drawn in.
int EnclosingPanelDepth(const Node& node);

}  // namespace gorvex
