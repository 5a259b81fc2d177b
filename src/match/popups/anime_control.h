// Plays the clip "Play" of its node once.
#pragma once

#include "platform/ui/clip_player.h"

namespace gorvex {

class AnimeControl : public Component {
public:
    static constexpr char clipName[] = "Play";

    // Starts again when it is playing already.
    void Play();
    void Stop();
    void SetHispeed(bool hispeed);
    float GetPlayTime() const;
    bool isPlaying() const { return playing_.isRunning(); }

    bool isDispInEnd = false;

private:
    void Wake() override;
    Routine Run();
    float speed() const { return hispeed_ ? 2 : 1; }

    Ref<ClipPlayer> animator_;
    RoutineHandle playing_;
    bool hispeed_ = false;
};

// Takes the events of a clip that nothing needs to answer.
class AnimationEventListener : public Component {
public:
    void eventAttack(int /*value*/) {}
    void eventEffect(int /*value*/) {}
};

}  // namespace gorvex
