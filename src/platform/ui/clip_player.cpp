/*
 * Poses nodes from keyframes as time passes. Update advances the time, gathers the events that the
 * step passes and calls Show, which samples each track of the current clip and writes the values
 * to its node. Play, Skip and Update share the clip's name, the time and the playing flag. The
 * clip is kept by name and looked up at each use, so a clip can be replaced between frames; it
 * must be added before it is played.
 */
#include "platform/ui/clip_player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/world.h"

namespace gorvex {
namespace {

template <class Value>
Value Mix(const Value& from, const Value& to, float t) {
    // A bool has no values between, so the old one holds until the next key's time, whatever the
    // ease.
    if constexpr (std::is_same_v<Value, bool>) {
        return from;
    } else if constexpr (std::is_same_v<Value, Color>) {
        return Lerp(from, to, t);
    } else {
        return from + (to - from) * t;
    }
}

template <class Value>
Value Sample(const std::vector<Keyframe<Value>>& keys, float time) {
    // Finds the first key strictly after the time, so a key counts from its exact moment and the
    // division below is never by zero. With 0 at 0 and 1 at 0.3 s, time 0.15 gives 0.5 when linear
    // and about 1.09 with Back. The callers make sure that there is at least one key.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<Value>::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const auto& last = *std::prev(next);
    return Mix(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

void ShowLook(const Track& track, Node& node, float time) {
    if (Widget* widget = node.widget()) {
        if (!track.color.empty()) widget->color = Sample(track.color, time);
        // Clamped because Back rises to about 1.1 on its way to 1.
        if (!track.alpha.empty()) widget->SetAlpha(std::clamp(Sample(track.alpha, time), 0.f, 1.f));
    } else if (node.panel() && !track.alpha.empty()) {
        node.panel()->alpha = std::clamp(Sample(track.alpha, time), 0.f, 1.f);
    }
}

void ShowTrack(const Track& track, float time) {
    if (!track.node) return;
    Node& node = *track.node;
    if (!track.position.empty()) node.SetLocalPosition(Sample(track.position, time));
    if (!track.angle.empty()) node.SetLocalAngle(Sample(track.angle, time));
    if (!track.angles.empty()) node.SetLocalAngles(Sample(track.angles, time));
    if (!track.scale.empty()) node.SetLocalScale(Sample(track.scale, time));
    if (!track.stretch.empty()) node.SetLocalScale(Vec3{Sample(track.stretch, time), 1});
    ShowLook(track, node, time);
    // Comes last, so that a node is switched on already in its new pose.
    if (!track.active.empty()) node.SetActive(Sample(track.active, time));
}

float LastTime(const Clip& clip) {
    float last = 0;
    const auto reach = [&last](const auto&... lists) {
        ((last = lists.empty() ? last : std::max(last, lists.back().time)), ...);
    };
    for (const Track& t : clip.tracks)
        reach(t.position, t.angle, t.angles, t.scale, t.stretch, t.color, t.alpha, t.active);
    // Keys are in order and their last one is enough; cues need not be, so each is looked at.
    for (const Clip::Cue& cue : clip.events) last = std::max(last, cue.time);
    return last;
}

}  // namespace

float Eased(Ease ease, float t) {
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In: return t * t * t;
        case Ease::Out: return 1 - rest * rest * rest;
        case Ease::InOut: return t * t * (3 - 2 * t);
        case Ease::Back: return 1 - rest * rest * (2.70158f * rest - 1.70158f);
        case Ease::Step: return t < 1 ? 0 : 1;
    }
    return t;
}

ClipPlayer& ClipPlayer::Add(Clip clip) {
    if (clip.length == 0) clip.length = LastTime(clip);
    // A clip of the same name is replaced. If it was playing, the new one carries on from the
    // current time.
    std::erase_if(clips_, [&](const Clip& old) { return old.name == clip.name; });
    clips_.push_back(std::move(clip));
    return *this;
}

void ClipPlayer::Play(std::string_view name, float startTime) {
    // An unknown name raises here, before anything has changed, so the current clip plays on.
    clipName_ = Find(name).name;
    playing_ = true;
    Show(startTime);
}

float ClipPlayer::Length(std::string_view name) const {
    return Find(name).length;
}

void ClipPlayer::Skip() {
    if (std::exchange(playing_, false)) Show(Length(clipName_));
}

Wait ClipPlayer::Finished() {
    return While([self = Ref<ClipPlayer>(this)] { return self && self->playing_ && self->isLive(); });
}

void ClipPlayer::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void ClipPlayer::Update() {
    if (!playing_) return;
    const Clip& clip = Find(clipName_);
    const float from = time_;
    const float to = from + Time::deltaTime() * speed;
    if (to < 0) {
        playing_ = false;
        return Show(0);
    }
    // Take length 1, from 0.9 and to 1.1. A looping clip wraps to 0.1 and fires the cues from 0.9
    // to the end and those before 0.1; any other shows 1 and stops.
    const bool ends = speed >= 0 && to >= clip.length;
    const bool wraps = ends && clip.loop && clip.length > 0;
    const float shown = wraps ? std::fmod(to, clip.length) : std::min(to, clip.length);

    // Gathered first: an event may play or replace a clip.
    std::vector<Action> due;
    for (const Clip::Cue& cue : clip.events) {
        // A cue exactly at to waits for the next step, which starts there, so it does not fire
        // twice. Cues at the very end fire with the step that ends the clip. Running backwards, to
        // lies below from and nothing matches.
        if ((cue.time >= from && (cue.time < to || ends)) || (wraps && cue.time < shown)) due.push_back(cue.action);
    }
    // The flag and the pose are settled before the events run, so an event that calls Play has the
    // last word.
    playing_ = wraps || !ends;
    Show(shown);
    for (const Action& action : due) LogFailure(action);
}

const Clip& ClipPlayer::Find(std::string_view name) const {
    const auto found = std::ranges::find(clips_, name, &Clip::name);
    if (found == clips_.end()) throw std::invalid_argument("unknown clip " + std::string(name));
    return *found;
}

void ClipPlayer::Show(float time) {
    time_ = time;
    for (const Track& track : Find(clipName_).tracks) ShowTrack(track, time);
}

}  // namespace gorvex
