// A button of the table that can be shown, hidden, enabled and disabled, with its caption tinted to match.
#pragma once

#include "platform/ui/controls.h"

namespace gorvex {

class ButtonInGame : public Component {
public:
    // Showing also enables it.
    void SetActive(bool active);
    void SetEnabled(bool enabled);
};

}  // namespace gorvex
