/*
 * Moves a veil's alpha from its present value to a target, frame by frame, and hides the node at
 * 0.
 */
#include "kit/fade.h"

#include <cmath>
#include <utility>

#include "platform/scene/world.h"

namespace gorvex {

Routine Fade::ProcessFade(float to, float time) {
    SetActive(true);
    const float start = fade->alpha();
    for (float passed = Time::deltaTime(); passed < time; passed += Time::deltaTime()) {
        fade->SetAlpha(std::lerp(start, to, passed / time));
        co_await NextFrame();
    }
    fade->SetAlpha(to);
    if (to == 0) SetActive(false);
    // Emptied before the call, so a handler can set the next onFinish.
    if (onFinish) std::exchange(onFinish, {})();
}

void Fade::SetOut() {
    SetActive(true);
    fade->SetAlpha(alphaOut);
}

}  // namespace gorvex
