/*
 * Keeps the state of playing sounds by the clock and passes them to the speaker when one is open.
 * Play and PlayOnce add the clip's name to a shared history and compute when its sound will end,
 * so isPlaying needs no device. A tune started too early waits in its source until LateUpdate can
 * hand it over, while an effect is only timed. The widget click shares the history but belongs to
 * no source.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <limits>

#include "platform/audio/clip_backing.h"
#include "platform/audio/speaker.h"
#include "platform/core/device.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr std::string_view clickName = "se_click";
constexpr size_t historyLength = 256;

struct Desk {
    float volume = 1;
    float clickVolume = 1;
    AudioClipPtr click;
    std::vector<std::string> history;
};

PerRun<Desk> desk;

void NoteStart(std::string_view name) {
    if (desk->history.size() == historyLength) desk->history.erase(desk->history.begin());
    desk->history.emplace_back(name);
}

}  // namespace

// The ends are on the real clock: sound goes on while the game clock is held.
struct AudioSource::Voices {
    double tuneEnd = 0;
    double effectsEnd = 0;
    AudioClipPtr unheardTune;  // started before the device was open
};

AudioSource::AudioSource() : voices_(std::make_unique<Voices>()) {}

AudioSource::~AudioSource() {
    // The speaker keeps plain pointers to sources and reads their volume each frame, so a source
    // must withdraw its sounds before it goes.
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    NoteStart(clip->name());
    voices_->tuneEnd = loop ? std::numeric_limits<double>::infinity() : Time::realNow() + clip->length();
    voices_->unheardTune = clip;
    LateUpdate();
}

void AudioSource::PlayOnce(const AudioClipPtr& effect, float effectVolume) {
    if (!effect) return;
    NoteStart(effect->name());
    // A short effect must not cut the time of a longer one: 1 s started during one with 4 s left
    // keeps the later end.
    voices_->effectsEnd = std::max(voices_->effectsEnd, Time::realNow() + effect->length());
    if (Speaker* speaker = Speaker::current()) speaker->PlayEffect(this, effect, effectVolume);
}

void AudioSource::Stop() {
    *voices_ = {};
    if (Speaker* speaker = Speaker::current()) speaker->Stop(*this);
}

bool AudioSource::isPlaying() const {
    return Time::realNow() < std::max(voices_->tuneEnd, voices_->effectsEnd);
}

// A tune that came before the device waits for it; the speaker looks for the device meanwhile.
Wakeup AudioSource::NextWork() {
    return voices_->unheardTune && Speaker::current() ? Wakeup::Now() : Wakeup::Never();
}

void AudioSource::LateUpdate() {
    Speaker* speaker = Speaker::current();
    if (!speaker || !voices_->unheardTune) return;
    // The tune is taken out before the check, so it is handed over once; one whose time ran out
    // while waiting is dropped.
    const AudioClipPtr tune = std::exchange(voices_->unheardTune, nullptr);
    if (Time::realNow() < voices_->tuneEnd) speaker->PlayTune(*this, tune, loop);
}

namespace Audio {

float volume() {
    return desk->volume;
}

void SetVolume(float volume) {
    desk->volume = std::clamp(volume, 0.f, 1.f);
}

void SetClickVolume(float volume) {
    desk->clickVolume = std::clamp(volume, 0.f, 1.f);
}

void PlayClick() {
    if (desk->clickVolume <= 0) return;
    NoteStart(clickName);
    Speaker* speaker = Speaker::current();
    if (!speaker) return;
    // Load would raise for a missing file, so a project without a click sound stays silent here.
    if (!desk->click && !FindSoundFile(clickName).empty()) desk->click = AudioClip::Load(clickName);
    if (desk->click) speaker->PlayEffect(nullptr, desk->click, desk->clickVolume);
}

const std::vector<std::string>& history() {
    return desk->history;
}

}  // namespace Audio
}  // namespace gorvex
