// The summary of a rule set: one lamp for each group of rules, which opens that group's rows.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/gx_rule_new.h"
#include "options/rule_buttons.h"

namespace gorvex {

struct RuleGroup {
    std::string_view name;
    bool (*isInUse)(const GxRuleNew& rule);
    // The first field is the master switch of the next dependents.
    size_t dependents;
    std::vector<std::string_view> fields;
};

// Every option and switch is in exactly one of them.
std::span<const RuleGroup> RuleGroups();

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
    std::vector<Ref<ButtonRule>> lamps;  // in the order of the groups

private:
    const GxRuleNew* rule_ = nullptr;
};

// The rule record as text, by which the screens tell whether anything was changed.
std::string RuleRecordText(const GxRuleNew& rule);
// Asks whether to go back to the default rules.
void AskToResetRule(Action onYes);
// Makes the defaults the current rule set and saves them.
void ResetCurrentRule();

}  // namespace gorvex
