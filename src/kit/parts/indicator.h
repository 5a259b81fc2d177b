// The busy sign: a ring that turns once a second, with a light that swells and fades.
#pragma once

#include "platform/ui/sprite.h"

namespace gorvex {

class Indicator : public Component {
public:
    Ref<Sprite> lightSp;

private:
    void Update() override;
    Wakeup NextWork() override { return Wakeup::Now(); }

    float time_ = 0;
    float timeAlpha_ = 0;
};

namespace ui {
Ref<Indicator> BusyIndicator(AnyNode parent, Vec2 at);
}

}  // namespace gorvex
