// The label that shows the win streak, from two wins on.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/label.h"

namespace gorvex {

class WinCount : public Component {
public:
    // Shows or hides the label's node.
    void UpdateCount();

    Ref<Label> winCountLabel;
    bool isSmall = false;
    std::string format;  // empty: the count, then the suffix that isSmall chooses
};

}  // namespace gorvex
