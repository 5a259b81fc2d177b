// The summary of a rule set: one lamp for each group of rules, which opens that group's rows.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/gx_rule_new.h"
#include "options/rule_buttons.h"

namespace gorvex {

class FieldRulePlayerNum : public Component {
public:
    void SetValue(int playerNum);

    Ref<Sprite> sprite;
};

class RuleView : public Component {
public:
    // The rule set must outlive the view. Whether it is changable holds for all rows.
    void SetRule(const GxRuleNew& rule, bool changable);
    void UpdateRule();
    const GxRuleNew& rule() const { return *rule_; }

    Ref<FieldRulePlayerNum> playerNum;
    Ref<ButtonRule> buttonPlayerNum;
    Ref<ButtonRule> buttonKakumei;
    Ref<ButtonRule> buttonKaidan;
    Ref<ButtonRule> buttonShibari;
    Ref<ButtonRule> button8Giri;
    Ref<ButtonRule> button11Back;
    Ref<ButtonRule> buttonKinshi;
    Ref<ButtonRule> buttonMiyako;
    Ref<ButtonRule> buttonJk;
    Ref<ButtonRule> buttonReverse;
    Ref<ButtonRule> buttonSkip;
    Ref<ButtonRule> button7Watashi;
    Ref<ButtonRule> button10Sute;
    Ref<ButtonRule> button12bomber;
    Ref<ButtonRule> buttonDownNumber;
    Ref<ButtonRule> buttonKoukan;
    Ref<ButtonRule> buttonGame;

private:
    const GxRuleNew* rule_ = nullptr;
};

struct RuleGroup {
    std::string_view name;
    Ref<ButtonRule> RuleView::* lamp;
    // The first field is the master switch of the next dependents.
    size_t dependents;
    std::vector<std::string_view> fields;
};

// Every option and switch is in exactly one of them.
std::span<const RuleGroup> RuleGroups();

// The rule record as text, by which the screens tell whether anything was changed.
std::string RuleRecordText(const GxRuleNew& rule);
// Asks whether to go back to the default rules.
Routine AskToResetRule(Action onYes);
// Makes the defaults the current rule set and saves them.
void ResetCurrentRule();

}  // namespace gorvex
