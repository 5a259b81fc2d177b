// The sound device. What is playing is decided by the sources, on the clock; the speaker only makes it heard.
#pragma once

#include <array>
#include <future>
#include <memory>

#include "platform/audio/audio.h"

namespace gorvex {

class Speaker {
public:
    // Opens the device in the background, because a sound server can be slow to answer.
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // None until the device is open, and in a run without one.
    static Speaker* current();

    // Once a frame.
    void Update();
    // Until the device has answered, each frame looks whether it has.
    bool isOpening() const { return opening_.valid(); }
    void SetPaused(bool paused);

    // The source may be none, for a sound that nobody will stop.
    void PlayEffect(const AudioSource* source, const AudioClipPtr& clip, float volume);
    void PlayTune(const AudioSource& source, const AudioClipPtr& clip, bool loop);
    void Stop(const AudioSource& source);

private:
    static constexpr int channelCount = 24;

    struct Effect {
        const AudioSource* source = nullptr;
        AudioClipPtr clip;
        float volume = 0;
    };
    struct Tune;

    std::future<bool> opening_;
    std::array<Effect, channelCount> effects_;
    std::unique_ptr<Tune> tune_;
};

}  // namespace gorvex
