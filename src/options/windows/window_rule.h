// The rule windows over a match and over the lesson. Open one with
//
//     CreateTemplate::CreateFromResources<WindowRule>()->Open();
#pragma once

#include <optional>

#include "options/hosts.h"
#include "options/rule_view.h"

namespace gorvex {

// Edits the current rule set. The running round keeps its own copy, so changes apply from the next.
class WindowRule : public Component {
public:
    static void Template(Node& root);

    void Open();
    void OnButtonClose();
    void OnButtonReset();

    Ref<RuleView> ruleView;

private:
    void Wake() override;

    Ref<MatchHost> ctl_;
};

// Shows the lesson's rules, read only. Rows show the current rule set, so the lesson's stands in for it meanwhile.
class WindowRuleTutorial : public Component {
public:
    static void Template(Node& root);

    void Open(const GxRuleNew& rule);
    void OnButtonClose();

    Ref<RuleView> ruleView;

private:
    void OnDestroy() override { RestorePlayersRule(); }
    void RestorePlayersRule();

    std::optional<GxRuleNew> ruleConfig_;  // the player's own
};

}  // namespace gorvex
