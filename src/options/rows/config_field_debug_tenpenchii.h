// The debug row that forces the cataclysm in every round after the first. The match asks it for the flag.
#pragma once

#include "options/rule_buttons.h"

namespace gorvex {

class ConfigFieldDebugTenpenchii : public Component {
public:
    // Never outside a debug build.
    static bool isForceTenpen();

    void OnButtonOn() { SetFlag(true); }
    void OnButtonOff() { SetFlag(false); }

    Ref<ButtonRule> buttontitle;
    Ref<ButtonRule> buttonOn;
    Ref<ButtonRule> buttonOff;

private:
    void Wake() override;
    void Start() override { ShowFlag(); }
    void SetFlag(bool on);
    void ShowFlag();
};

}  // namespace gorvex
