// Sound: clips by name, sources that play them, and the overall volume. Without a sound device everything behaves
// the same, silently.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

class AudioClip {
public:
    struct Backing;

    // Raises for an unknown name. The same name gives the same clip while somebody holds it.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    AudioClip(std::string name, std::unique_ptr<Backing> backing);
    ~AudioClip();

    const std::string& name() const { return name_; }
    float length() const;
    Backing& backing() { return *backing_; }

private:
    std::string name_;
    std::unique_ptr<Backing> backing_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Plays one tune, or any number of overlapping effects. Only one source at a time may play a tune.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void Play();
    void PlayOnce(const AudioClipPtr& effect, float effectVolume);
    void Stop();
    bool isPlaying() const;

    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;

private:
    struct Voices;

    void LateUpdate() override;
    Wakeup NextWork() override;

    std::unique_ptr<Voices> voices_;
};

namespace Audio {

float volume();
void SetVolume(float volume);

// The click of the widgets has a volume of its own.
void SetClickVolume(float volume);
void PlayClick();

// The names of the clips started most recently, oldest first.
const std::vector<std::string>& history();

}  // namespace Audio
}  // namespace gorvex
