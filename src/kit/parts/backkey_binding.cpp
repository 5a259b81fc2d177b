#include "kit/parts/backkey_binding.h"

#include <utility>

#include "platform/scene/world.h"

namespace gorvex {

bool BackkeyBinding::CheckCollider() const {
    const Collider* collider = node().collider();
    if (!collider || !collider->enabled()) return false;
    World& world = World::current();
    const Vec2 centre = node().pose().Flat(collider->localRect().centre());
    return world.HitTest(world.WorldToScreen(centre)).get() == collider;
}

void BackkeyBinding::OnBindingPress(bool pressed) {
    node().collider()->onPress(pressed);
}

void BackkeyBinding::OnBindingClick() {
    node().collider()->onClick();
}

void BackkeyBinding::Update() {
    const Input& input = Input::current();
    if (input.textFocus) return;
    // Only a button that could be reached when the key went down is clicked, so one stroke never closes two windows.
    if (input.WasPressed(keyCode) && !mPress_ && CheckCollider()) {
        mPress_ = true;
        OnBindingPress(true);
    }
    if (input.WasReleased(keyCode) && std::exchange(mPress_, false)) {
        OnBindingPress(false);
        if (CheckCollider()) OnBindingClick();
    }
}

void BackkeyBinding::OnDisable() {
    if (std::exchange(mPress_, false) && node().collider()) OnBindingPress(false);
}

}  // namespace gorvex
