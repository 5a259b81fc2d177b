#include "kit/parts/ui_sprite_add.h"

#include "platform/scene/collider.h"

namespace gorvex {

void UISpriteAdd::Wake() {
    if (!target) target = node();
    SetVisible(false);
}

void UISpriteAdd::SetVisible(bool visible) {
    widget().SetAlpha(visible ? 1 : 0);
    widget().SetEnabled(visible);
}

void UISpriteAdd::Fade(bool fadeIn, float delay) {
    if (myTween_) myTween_->Stop();
    if (fadeIn && widget().alpha() != 1) {
        widget().SetEnabled(true);
        myTween_ = MyTween::Add(widget(), timeFadeIn, delay).FadeIn();
    } else if (!fadeIn && widget().alpha() != 0) {
        widget().SetAlpha(1);
        myTween_ = MyTween::Add(widget(), timeFadeOut, delay).FadeOut();
        myTween_->OnFinish.Add(*this, [this] { Clear(); });
    }
}

void UISpriteAdd::OnDisable() {
    if (!myTween_) return;
    myTween_->Stop();
    Clear();
}

void UIButtonEffect::Wake() {
    UISpriteAdd::Wake();
    const auto collider = Get<Collider>();
    collider->onPress.Add(*this, [this](bool pressed) { Light(pressed); });
    collider->onDragOut.Add(*this, [this] { Light(false); });
}

void UIButtonEffect::Light(bool on) {
    if (target->activeInHierarchy()) Fade(on);
}

void TweenNew::Start() {
    Get<Widget>()->SetAlpha(0);
    MyTween::Add(this, 1, 0, MyTween::Loop::LOOP).FadeIn(MyTween::EaseExpoOut);
}

}  // namespace gorvex
