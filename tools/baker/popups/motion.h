// How a popup moves: it enters, shines, rests and leaves.
#pragma once

#include "popups/stage.h"

namespace gorvex::baker::popups {

// How far each movement has come, from 0 to 1. Frames of equal moments share one picture.
struct Moment {
    double enter = 1;
    double shine = 0;
    double leave = 0;

    bool operator==(const Moment&) const = default;
};

Moment MomentOf(const Popup& popup, int frame);
Image PaintPopup(const Popup& popup, const Props& props, Moment moment);
// As the player sees it.
Size FrameSize(const Popup& popup);

constexpr int frameEffectFrames = 30;
constexpr Size frameEffectSize{800, 600};

Moment FrameEffectMoment(int frame);
Image PaintFrameEffect(const Props& props, Moment moment);

}  // namespace gorvex::baker::popups
