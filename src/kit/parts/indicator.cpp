#include "kit/parts/indicator.h"

#include <cmath>

#include "platform/ui/build.h"

namespace gorvex {

void Indicator::Update() {
    time_ = std::fmod(time_ + Time::deltaTime(), 1.f);
    node().SetLocalAngle(-360 * time_);
    timeAlpha_ = std::fmod(timeAlpha_ + Time::deltaTime(), 2.f);
    lightSp->SetAlpha(timeAlpha_ <= 1 ? timeAlpha_ : 2 - timeAlpha_);
}

Ref<Indicator> ui::BusyIndicator(AnyNode parent, Vec2 at) {
    const auto ring = ui::Sprite(parent, {.name = "Indicator", .at = at, .sprite = "indicator"});
    auto& indicator = ring->node().Add<Indicator>();
    indicator.lightSp = ui::Sprite(ring, {.name = "Light", .sprite = "indicator_light", .blend = Blend::Add});
    return indicator;
}

}  // namespace gorvex
