// Two small motion effects for a card's node.
#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace gorvex {

// Springs back to its remembered place when a press on it ends.
class CardSpring : public Component {
public:
    void ResetPosition() { ResetPosition(node().localPosition()); }
    void ResetPosition(Vec3 position) { start_ = position; }

    float strength = 10;

private:
    void Wake() override;
    void OnPress(bool pressed);

    Vec3 start_{0, 0, 0};
};

// Leans against its sideways motion, and settles back.
class CardTilt : public Component {
public:
    static constexpr float degrees = 30;

private:
    void OnEnable() override { lastX_.reset(); }
    void Update() override;
    Wakeup NextWork() override;

    std::optional<float> lastX_;
    Vec3 startAngles_{0, 0, 0};
    float angle_ = 0;
};

}  // namespace gorvex
