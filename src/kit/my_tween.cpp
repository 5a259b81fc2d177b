/*
 * Drives a node's one tween through its delay, its passes and its end. Add resets the items and
 * times, each Tween call appends an item, and LateUpdate advances the time and gives the items the
 * elapsed share. Stop, Skip, Cancel and a completed run meet in Finish, which resets the state
 * before it calls the handlers.
 */
#include "kit/my_tween.h"

#include <algorithm>
#include <utility>

#include "platform/scene/world.h"

namespace gorvex {

MyTween& MyTween::Add(AnyNode go, float duration, float delay, Loop loop) {
    MyTween& tween = go->GetOrAdd<MyTween>();
    tween.infos_.clear();
    tween.duration_ = duration;
    tween.time_ = 0;
    tween.delay_ = delay;
    tween.loop_ = loop;
    return tween;
}

MyTween& MyTween::Move(AnyNode go, Vec3 pos, float duration, float delay) {
    return Add(go, duration, delay).Move(pos);
}

MyTween& MyTween::Rotate(AnyNode go, Vec3 rot, float duration, float delay) {
    return Add(go, duration, delay).Rotate(rot);
}

MyTween& MyTween::Rotate(AnyNode go, float angle, float time) {
    return Rotate(go, Vec3{0, 0, angle}, time);
}

void MyTween::Stop(AnyNode go) {
    if (const auto tween = go->Get<MyTween>()) tween->Stop();
}

MyTween& MyTween::Tween(std::shared_ptr<TweenInfo> info) {
    infos_.push_back(std::move(info));
    SetEnabled(true);
    return *this;
}

void MyTween::Stop() {
    infos_.clear();
    Finish();
}

void MyTween::Skip() {
    if (!enabled()) return;
    UpdateItems(1);
    Stop();
}

void MyTween::Cancel() {
    // Cleared first, because Stop would run them through Finish.
    OnFinish.Clear();
    Stop();
}

Wait MyTween::Finished() {
    return While([self = Ref<MyTween>(this)] { return self && self->enabled(); });
}

// A delay counts on the game clock, as the tween does.
Wakeup MyTween::NextWork() {
    if (delay_ <= 0) return Wakeup::Now();
    return World::current().isClockHeld() ? Wakeup::Never() : Wakeup::In(delay_);
}

void MyTween::LateUpdate() {
    const float dt = Time::deltaTime();
    if (delay_ > 0) {
        delay_ -= dt;
        // Time past the delay counts for the tween: with 0.02 left and a frame of 0.05, it starts
        // at 0.03. The items first move on the next frame.
        if (delay_ < 0) time_ = std::min(-std::exchange(delay_, 0), duration_);
        return;
    }

    // Emptied as it runs, so later passes do not call it again.
    if (!OnStart.empty()) std::exchange(OnStart, {})();
    time_ = inverse_ ? std::max(time_ - dt, 0.f) : std::min(time_ + dt, duration_);
    // A duration of 0 goes straight to the end and avoids dividing by it.
    UpdateItems(duration_ > 0 ? time_ / duration_ : 1);
    OnUpdate();

    if (inverse_) {
        // max stops exactly at 0, so the comparison holds. PING_PONG thus ends after one way out
        // and one back.
        if (time_ == 0) Finish();
        return;
    }
    if (time_ < duration_) return;
    switch (loop_) {
        case Loop::PING_PONG: inverse_ = true; break;
        case Loop::LOOP:
            time_ = 0;
            delay_ = loopDelay_;
            break;
        case Loop::ONCE: Finish(); break;
    }
}

void MyTween::UpdateItems(float v) {
    // By index and with a share of each item: an item may start or stop this very tween.
    for (size_t i = 0; i < infos_.size(); ++i) {
        const std::shared_ptr<TweenInfo> info = infos_[i];
        info->Update(v);
    }
}

void MyTween::Finish() {
    // Disabled before the handlers run, or a tween that one of them starts would be switched off
    // again.
    SetEnabled(false);
    // Cleared first, so that a handler can start the next tween and attach handlers to it.
    const Event<> handlers = std::exchange(OnFinish, {});
    OnStart.Clear();
    OnUpdate.Clear();
    delay_ = 0;
    loopDelay_ = 0;
    inverse_ = false;
    handlers();
}

}  // namespace gorvex
