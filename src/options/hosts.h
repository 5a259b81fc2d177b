// What the windows over a match or a lesson ask of its controller, which they find by the controller's tag.
#pragma once

#include <string>
#include <string_view>

#include "engine/gx_rule_new.h"
#include "platform/scene/component.h"

namespace gorvex {

class MatchHost : public Component {
public:
    // The rules of the running round.
    virtual const GxRuleNew& ruleNow() const = 0;
    virtual void SetHiSpeed(bool hiSpeed) = 0;
    virtual std::string CreateBugReport(const std::string& message) = 0;
    virtual void DebugWin() = 0;
};

class LessonHost : public Component {
public:
    // Shows every bracketed word, with its brackets, in yellow.
    static std::string HilightCardText(std::string_view message);

    virtual void ExitTutorial() = 0;
};

}  // namespace gorvex
