// Sprites that draw the eye: a highlight that fades in and out, and the pulse of a "new" badge.
#pragma once

#include "kit/my_tween.h"
#include "platform/scene/widget.h"

namespace gorvex {

class UISpriteAdd : public Component {
public:
    static constexpr float timeFadeIn = 0.1f;
    static constexpr float timeFadeOut = 0.2f;

    void Fade(bool fadeIn, float delay = 0);
    void SetVisible(bool visible);
    void Clear() { SetVisible(false); }

    Ref<Node> target;  // its own node when unset

protected:
    void Wake() override;

private:
    void OnDisable() override;
    Widget& widget() const { return *(target ? *target : node()).Get<Widget>(); }

    Ref<MyTween> myTween_;
};

// On a button: lights the target while the button is held.
class UIButtonEffect : public UISpriteAdd {
    void Wake() override;
    void Light(bool on);
};

class TweenNew : public Component {
    void Start() override;
};

}  // namespace gorvex
