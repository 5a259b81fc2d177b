// The rule editor. Edits go straight into the current rule set, which is saved when the player leaves.
#pragma once

#include <string>

#include "options/rule_view.h"

namespace gorvex {

class Rule : public Component {
public:
    void OnButtonBack();
    void OnButtonReset();
    void GoToTile();
    void ResetRule();

    Ref<RuleView> ruleView;

private:
    void Start() override;

    std::string ruleBack_;  // the record that the screen started with
};

void RuleLayout(Node& root);

}  // namespace gorvex
