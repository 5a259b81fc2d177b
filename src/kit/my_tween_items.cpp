// What a tween can change, and the curves that it changes them along.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/my_tween.h"
#include "platform/audio/audio.h"
#include "platform/scene/widget.h"

namespace gorvex {
namespace {

using Easing = MyTween::Easing;

class TweenInfoV3 : public MyTween::TweenInfo {
protected:
    // The start is read when the item is made, not when the delay ends, so a node moved in between
    // jumps back to it.
    TweenInfoV3(Node& owner, Vec3 start, Vec3 end, Easing easing)
        : ownerT_(owner), sv3_(start), ev3_(end), easing_(easing ? easing : MyTween::EaseExpoOut) {}

    Vec3 ValueAt(float v) const {
        Vec3 value = ev3_;
        for (int axis = 0; axis < 3; ++axis) {
            // An axis already at its target skips the easing and keeps the exact value.
            if (sv3_[axis] != ev3_[axis]) value[axis] = easing_(sv3_[axis], ev3_[axis], v);
        }
        return value;
    }
    Node& owner() const { return ownerT_; }

private:
    Node& ownerT_;
    Vec3 sv3_;
    Vec3 ev3_;
    Easing easing_;
};

class TweenInfoMove : public TweenInfoV3 {
public:
    TweenInfoMove(Node& node, Vec3 end, Easing easing) : TweenInfoV3(node, node.localPosition(), end, easing) {}
    void Update(float v) override { owner().SetLocalPosition(ValueAt(v)); }
};

class TweenInfoRotate : public TweenInfoV3 {
public:
    // Each angle is eased as a plain number, not the short way round: from 350 to 10 it turns back
    // by 340.
    TweenInfoRotate(Node& node, Vec3 end, Easing easing) : TweenInfoV3(node, node.localAngles(), end, easing) {}
    void Update(float v) override { owner().SetLocalAngles(ValueAt(v)); }
};

class TweenInfoScale : public TweenInfoV3 {
public:
    TweenInfoScale(Node& node, Vec3 end, Easing easing) : TweenInfoV3(node, node.localScale(), end, easing) {}
    void Update(float v) override { owner().SetLocalScale(ValueAt(v)); }
};

class TweenInfoAlpha : public MyTween::TweenInfo {
public:
    // Reads the alpha at once, so the widget must exist here; Update passes over one that has gone
    // since.
    TweenInfoAlpha(const Ref<Widget>& widget, float end, Easing easing)
        : widget_(widget), start_(widget->alpha()), end_(end), easing_(easing ? easing : MyTween::EaseLiner) {}
    void Update(float v) override {
        if (widget_) widget_->SetAlpha(easing_(start_, end_, v));
    }

private:
    Ref<Widget> widget_;
    float start_;
    float end_;
    Easing easing_;
};

class TweenInfoVolume : public MyTween::TweenInfo {
public:
    TweenInfoVolume(AudioSource& source, float end, Easing easing)
        : audioSource_(source), start_(source.volume), end_(end), easing_(easing ? easing : MyTween::EaseLiner) {}
    void Update(float v) override {
        if (audioSource_) audioSource_->volume = easing_(start_, end_, v);
    }

private:
    Ref<AudioSource> audioSource_;
    float start_;
    float end_;
    Easing easing_;
};

class TweenInfoFunction : public MyTween::TweenInfo {
public:
    explicit TweenInfoFunction(std::function<void(float)> update) : update_(std::move(update)) {}
    // v arrives without easing, so the function applies its own curve if it wants one.
    void Update(float v) override { update_(v); }

private:
    std::function<void(float)> update_;
};

// Four parabolas that meet at 1, as 7.5625 is 2.75 squared: the first rises from 0 and the next
// three dip to 0.75, 0.9375 and 0.984375. At v = 1 the last adds 0.015625 to its floor and ends on
// 1.
float Bounce(float v) {
    const auto arc = [v](float peak, float floor) { return 7.5625f * (v - peak) * (v - peak) + floor; };
    if (v < 1 / 2.75f) return arc(0, 0);
    if (v < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (v < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

}  // namespace

MyTween& MyTween::Tween(std::function<void(float v)> update) {
    return Tween(std::make_shared<TweenInfoFunction>(std::move(update)));
}

MyTween& MyTween::Move(Vec3 pos, Easing easing) {
    return Tween(std::make_shared<TweenInfoMove>(node(), pos, easing));
}

MyTween& MyTween::Move(Vec2 pos, Easing easing) {
    return Move(Vec3{pos, node().localPosition().z}, easing);
}

MyTween& MyTween::Rotate(Vec3 rot, Easing easing) {
    return Tween(std::make_shared<TweenInfoRotate>(node(), rot, easing));
}

MyTween& MyTween::Scale(Vec3 scale, Easing easing) {
    return Tween(std::make_shared<TweenInfoScale>(node(), scale, easing));
}

MyTween& MyTween::Fade(float alpha, Easing easing) {
    return Tween(std::make_shared<TweenInfoAlpha>(node().widget(), alpha, easing));
}

MyTween& MyTween::FadeValume(AudioSource& audioSource, float volume, Easing easing) {
    return Tween(std::make_shared<TweenInfoVolume>(audioSource, volume, easing));
}

float MyTween::EaseLiner(float start, float end, float v) {
    // The clamp holds a v outside 0 to 1 at the ends; the other curves have none.
    return std::lerp(start, end, std::clamp(v, 0.f, 1.f));
}

float MyTween::EaseExpoIn(float start, float end, float v) {
    // Starts 1/1024 of the way along, since 2 to the power -10 is not 0, and at half time has
    // covered only 1/32.
    return std::lerp(start, end, std::exp2(10 * (v - 1)));
}

float MyTween::EaseExpoOut(float start, float end, float v) {
    // Fast first: at v = 0.5 it has covered 1 - 1/32, about 97%.
    return std::lerp(start, end, 1 - std::exp2(-10 * v));
}

float MyTween::EaseBackIn(float start, float end, float v) {
    // Negative while v is below 1.70158 / 2.70158, about 0.63, so the value first backs away: from
    // 0 to 100, v = 0.5 gives about -8.8. At v = 1 the factor is 1 and the end is reached.
    return std::lerp(start, end, v * v * (2.70158f * v - 1.70158f));
}

float MyTween::EaseBounceOut(float start, float end, float v) {
    return std::lerp(start, end, Bounce(v));
}

float MyTween::EaseOutCirc(float start, float end, float v) {
    // A quarter circle: v = 0.5 gives 0.87. A v below 0 would take the root of a negative number.
    return std::lerp(start, end, std::sqrt(1 - (v - 1) * (v - 1)));
}

float MyTween::EaseOutSine(float start, float end, float v) {
    // A quarter of a sine wave: v = 0.5 gives 0.71, and the pace falls to nothing at the end.
    return std::lerp(start, end, std::sin(v * std::numbers::pi_v<float> / 2));
}

}  // namespace gorvex
