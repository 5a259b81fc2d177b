// Keyframe animation. A clip moves any number of nodes; what it has no keys for stays as it is.
//
//     player.Add({.name = "Pop", .tracks = {{.node = icon, .scale = {{0, 0}, {0.3f, 1, Ease::Back}}}}});
//     player.Play("Pop");
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

// Back overshoots and settles. Step holds the value before until the key is reached.
enum class Ease { Linear, In, Out, InOut, Back, Step };

float Eased(Ease ease, float t);

template <class Value>
struct Keyframe {
    float time = 0;
    Value value{};
    Ease ease = Ease::Linear;  // of the way to this key
};

// Keys are in order of time; poses are local.
struct Track {
    Ref<Node> node;
    std::vector<Keyframe<Vec2>> position;
    std::vector<Keyframe<float>> angle;
    std::vector<Keyframe<Vec3>> angles;
    std::vector<Keyframe<float>> scale;
    std::vector<Keyframe<Vec2>> stretch;  // a scale for each axis
    std::vector<Keyframe<Color>> color;
    std::vector<Keyframe<float>> alpha;  // of the node's widget, or else of its panel
    std::vector<Keyframe<bool>> active;
};

struct Clip {
    struct Cue {
        float time = 0;
        Action action;
    };

    std::string name;
    std::vector<Track> tracks;
    std::vector<Cue> events;
    float length = 0;  // 0: up to the last key or event
    bool loop = false;
};

// Plays one of its clips at a time, on the game clock, while its node is shown.
class ClipPlayer : public Component {
public:
    ClipPlayer& Add(Clip clip);

    // Shows the clip at that time at once. Both raise for an unknown name.
    void Play(std::string_view name, float startTime = 0);
    float Length(std::string_view name) const;
    void Stop() { playing_ = false; }
    // Jumps to the last frame, without the events on the way.
    void Skip();

    bool isPlaying() const { return playing_; }
    // Of the clip that was played last.
    const std::string& clipName() const { return clipName_; }
    float time() const { return time_; }
    // For a routine: over when nothing plays any more, or the player is hidden or gone.
    Wait Finished();

    float speed = 1;           // below 0 it runs back to the start, without events
    std::string playOnEnable;  // a clip that starts whenever the node is shown

private:
    void OnEnable() override;
    void Update() override;
    Wakeup NextWork() override { return playing_ ? Wakeup::Now() : Wakeup::Never(); }
    const Clip& Find(std::string_view name) const;
    void Show(float time);

    std::vector<Clip> clips_;
    std::string clipName_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace gorvex
