// Tiny components that several screens carry.
#pragma once

#include "platform/ui/label.h"

namespace gorvex {

class AppVersion : public Component {
public:
    bool showUrl = false;  // adds the game server's address
    Ref<Label> label;

private:
    void Start() override;
};

// Keeps its node hidden unless the build settings' debug flag is on.
class DebugObject : public Component {
public:
    bool editorOnly = false;  // hidden in every build

private:
    void Wake() override { HideIfNeeded(); }
    void Start() override { HideIfNeeded(); }
    void Update() override { HideIfNeeded(); }
    Wakeup NextWork() override { return Wakeup::Never(); }
    void HideIfNeeded() const;
};

// Beside a BackkeyBinding: shows an effect only while nothing covers that button.
class HideLensFlare : public Component {
public:
    Ref<Node> lensFlare;

private:
    void Update() override;
    // Follows the panels above it, which change only in frames of their own.
    Wakeup NextWork() override { return Wakeup::Never(); }
};

// The bounds that an editing tool offers for a field.
struct MinMaxRangeAttribute {
    float minLimit = 0;
    float maxLimit = 0;
};

}  // namespace gorvex
