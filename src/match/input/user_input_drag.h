// Carries the chosen cards in a row that trails the finger. It is enabled exactly while a drag runs.
#pragma once

#include "match/input/user_input.h"

namespace gorvex {

class UserInputDrag : public Component {
public:
    // Takes the focused ones of the cards. onFinish hears whether they were let go above the line.
    void StartDrag(const CardInputs& cards, std::function<void(bool dropped)> onFinish);
    void Remove(const Ref<CardInput>& card) { std::erase(cardDrags_, card); }
    void Clear();

    void _OnFingerMove(const FingerEvent& e);
    void _OnFingerUp(const FingerEvent& e);

    float cardPitchX = 104;
    float cardOffsetY = 80;
    float dropThreshold = 100;  // in the hand's own space

private:
    void Wake() override { SetEnabled(false); }

    CardInputs cardDrags_;
    std::function<void(bool)> onFinish_;
};

}  // namespace gorvex
