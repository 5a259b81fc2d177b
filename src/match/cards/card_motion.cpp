#include "match/cards/card_motion.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/arrange.h"

namespace gorvex {

void CardSpring::Wake() {
    ResetPosition();
    node().GetOrAdd<Collider>().onPress.Add(*this, [this](bool pressed) { OnPress(pressed); });
}

void CardSpring::OnPress(bool pressed) {
    if (pressed || !enabled()) return;
    auto& spring = node().GetOrAdd<SpringPosition>();
    spring.goal = start_;
    spring.strength = strength;
    spring.SetEnabled(true);
}

// The lean dies away; a move of the card comes with work of its own.
Wakeup CardTilt::NextWork() {
    constexpr float unseenDegrees = 1e-3f;
    return !lastX_ || std::abs(angle_) > unseenDegrees ? Wakeup::Now() : Wakeup::Never();
}

void CardTilt::Update() {
    constexpr float keptPerMillisecond = 0.98f;

    // In half screen heights, so that the lean is the same on every screen.
    const float x = node().position().x * 2 / World::current().viewSize().y;
    if (!lastX_) {
        lastX_ = x;
        startAngles_ = node().localAngles();
    }
    angle_ += (x - std::exchange(*lastX_, x)) * degrees;
    angle_ *= std::pow(keptPerMillisecond, std::round(std::min(Time::deltaTime(), 1.f) * 1000));
    node().SetLocalAngles(startAngles_ - Vec3{0, 0, angle_});
}

}  // namespace gorvex
