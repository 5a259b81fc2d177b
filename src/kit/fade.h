// A veil that a screen draws over itself, or over a part of itself, and takes away again.
#pragma once

#include "platform/scene/widget.h"

namespace gorvex {

class Fade : public Component {
public:
    // Shows the node first, and hides it again when it ends at alpha 0: so run it on another component.
    Routine ProcessFade(float to, float time);

    Routine FadeOut() { return FadeOut(timeOut); }
    Routine FadeOut(float time) { return ProcessFade(alphaOut, time); }
    Routine FadeIn() { return FadeIn(timeIn); }
    Routine FadeIn(float time) { return ProcessFade(alphaIn, time); }
    void SetOut();

    Ref<Widget> fade;
    float alphaOut = 1;
    float alphaIn = 0;
    float timeOut = 0.3f;
    float timeIn = 0.3f;
    Action onFinish;  // of the next fade only
};

}  // namespace gorvex
