// Moves, turns, scales and fades a node from the values it has to a target. A node has at most one tween, which is
// enabled exactly while it runs:
//
//     co_await MyTween::Add(card, 0.3f).Move(slot).Scale(0.5f).Finished();
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

class AudioSource;

class MyTween : public Component {
public:
    enum class Loop { ONCE, LOOP, PING_PONG };

    // v is the time of the pass, from 0 to 1.
    using Easing = float (*)(float start, float end, float v);

    class TweenInfo {
    public:
        virtual ~TweenInfo() = default;
        virtual void Update(float v) = 0;
    };

    static float EaseLiner(float start, float end, float v);
    static float EaseExpoIn(float start, float end, float v);
    // Ends 1/1024 of the way short of the end.
    static float EaseExpoOut(float start, float end, float v);
    static float EaseBackIn(float start, float end, float v);
    static float EaseBounceOut(float start, float end, float v);
    static float EaseOutCirc(float start, float end, float v);
    static float EaseOutSine(float start, float end, float v);

    // Drops the items of a running tween but keeps its handlers: they run when the new one finishes.
    static MyTween& Add(AnyNode go, float duration, float delay = 0, Loop loop = Loop::ONCE);
    static MyTween& Move(AnyNode go, Vec3 pos, float duration, float delay = 0);
    static MyTween& Rotate(AnyNode go, Vec3 rot, float duration, float delay = 0);
    static MyTween& Rotate(AnyNode go, float angle, float time);
    static void Stop(AnyNode go);

    MyTween& Tween(std::shared_ptr<TweenInfo> info);
    MyTween& Tween(std::function<void(float v)> update);
    // Targets are local. No easing means EaseExpoOut.
    MyTween& Move(Vec3 pos, Easing easing = nullptr);
    MyTween& Move(Vec2 pos, Easing easing = nullptr);
    MyTween& Rotate(Vec3 rot, Easing easing = nullptr);
    MyTween& Rotate(float angle, Easing easing = nullptr) { return Rotate(Vec3{0, 0, angle}, easing); }
    MyTween& Scale(Vec3 scale, Easing easing = nullptr);
    MyTween& Scale(float scale, Easing easing = nullptr) { return Scale(Vec3{scale, scale, scale}, easing); }
    // No easing means EaseLiner.
    MyTween& Fade(float alpha, Easing easing = nullptr);
    MyTween& FadeOut(Easing easing = nullptr) { return Fade(0, easing); }
    MyTween& FadeIn(Easing easing = nullptr) { return Fade(1, easing); }
    MyTween& FadeValume(AudioSource& audioSource, float volume, Easing easing = nullptr);

    // Both run the finish handlers; Skip reaches the targets first.
    void Stop();
    void Skip();
    // Ends the tween and forgets its handlers.
    void Cancel();
    // For a routine: over when the tween has ended or is gone.
    Wait Finished();

    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    float Delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    void SetLoopDelay(float loopDelay) { loopDelay_ = loopDelay; }

    // All three are cleared when the tween finishes.
    Event<> OnStart;
    Event<> OnUpdate;
    Event<> OnFinish;

private:
    void LateUpdate() override;
    Wakeup NextWork() override;
    void UpdateItems(float v);
    void Finish();

    float duration_ = 0;
    float time_ = 0;
    float delay_ = 0;
    float loopDelay_ = 0;
    std::vector<std::shared_ptr<TweenInfo>> infos_;
    Loop loop_ = Loop::ONCE;
    bool inverse_ = false;
};

}  // namespace gorvex
