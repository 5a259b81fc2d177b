/*
 * Opens the sound device on a background thread and plays effects on mixer channels beside a
 * single streamed tune. Update collects the thread's answer and only then publishes the speaker,
 * so sources find none before the channels exist. Each slot of effects_ describes the mixer
 * channel with the same index. Update also works out all levels anew, which lets volume changes
 * reach sounds already playing.
 */
#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/audio/clip_backing.h"

namespace gorvex {
namespace {

constexpr int sampleRate = 44'100;
constexpr int stereo = 2;
constexpr int bufferSamples = 1024;
constexpr int everyChannel = -1;
constexpr int forEver = -1;

Speaker* opened = nullptr;

// Without a sound card, ALSA fills the terminal with every place in which it looked for one.
void HushAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*);
    // Looked up by name at run time, so the program also starts where ALSA is absent.
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    if (setHandler) setHandler([](const char*, int, const char*, int, const char*) {});
}

bool OpenDevice() {
    HushAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, stereo, bufferSamples, nullptr, 0) == 0) {
        return true;
    }
    Log::Info("no sound device; playing silently");
    return false;
}

int Level(const AudioSource* source, float volume) {
    // The volumes multiply: 0.5 overall and 0.5 on the source give 0.25, or 32 of the mixer's 128.
    // Negative products become 0, because the mixer takes a negative volume as a mere question.
    const float share = Audio::volume() * (source ? source->volume : 1) * volume;
    return share > 0 ? static_cast<int>(std::lround(std::min(share, 1.f) * MIX_MAX_VOLUME)) : 0;
}

void WarnUnplayable(const AudioClip& clip) {
    Log::Warning(fmt::format("cannot play {}: {}", clip.name(), Mix_GetError()));
}

}  // namespace

// Freeing the stream also halts it, so resetting tune_ is all it takes to stop the tune.
struct Speaker::Tune {
    const AudioSource* source;
    std::shared_ptr<Mix_Music> stream;
};

Speaker::Speaker() : opening_(std::async(std::launch::async, OpenDevice)) {}

Speaker::~Speaker() {
    // An answer not yet collected is waited for here, since the thread may still be opening the
    // device. Streams and clips are then let go before the device closes.
    const bool isOpen = opening_.valid() ? opening_.get() : opened == this;
    opened = nullptr;
    effects_ = {};
    tune_.reset();
    if (isOpen) Mix_CloseAudio();
    Mix_Quit();
}

Speaker* Speaker::current() {
    return opened;
}

void Speaker::Update() {
    const bool hasAnswered =
        opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (hasAnswered && opening_.get()) {
        Mix_AllocateChannels(channelCount);
        opened = this;
    }
    if (tune_) Mix_VolumeMusic(Level(tune_->source, 1));
    for (int channel = 0; channel < channelCount; ++channel) {
        const Effect& effect = effects_[channel];
        // A slot keeps its clip and source after the sound has ended, until the channel is reused
        // or the source stops.
        if (effect.clip) Mix_Volume(channel, Level(effect.source, effect.volume));
    }
}

void Speaker::SetPaused(bool paused) {
    if (opened != this) return;
    paused ? Mix_Pause(everyChannel) : Mix_Resume(everyChannel);
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void Speaker::PlayEffect(const AudioSource* source, const AudioClipPtr& clip, float volume) {
    AudioClip::Backing& backing = clip->backing();
    // Decoded at the first play and kept with the clip, so later plays share the samples.
    if (!backing.samples) backing.samples.reset(Mix_LoadWAV(backing.file.c_str()), Mix_FreeChunk);
    if (!backing.samples) return WarnUnplayable(*clip);

    int channel = Mix_GroupAvailable(everyChannel);
    // With all channels busy, the one playing longest gives way.
    if (channel < 0) channel = std::max(Mix_GroupOldest(everyChannel), 0);
    // Halted before the slot is overwritten, which may release the last hold on the old clip and
    // its samples.
    Mix_HaltChannel(channel);
    effects_[channel] = {source, clip, volume};
    Mix_Volume(channel, Level(source, volume));
    Mix_PlayChannel(channel, backing.samples.get(), 0);
}

void Speaker::PlayTune(const AudioSource& source, const AudioClipPtr& clip, bool loop) {
    tune_.reset();
    Mix_Music* stream = Mix_LoadMUS(clip->backing().file.c_str());
    if (!stream) return WarnUnplayable(*clip);
    tune_ = std::make_unique<Tune>(&source, std::shared_ptr<Mix_Music>(stream, Mix_FreeMusic));
    Mix_VolumeMusic(Level(&source, 1));
    // Music counts plays, so 1 means once; the 0 given to Mix_PlayChannel counts repeats and also
    // means once.
    Mix_PlayMusic(stream, loop ? forEver : 1);
}

void Speaker::Stop(const AudioSource& source) {
    if (tune_ && tune_->source == &source) tune_.reset();
    for (int channel = 0; channel < channelCount; ++channel) {
        if (effects_[channel].source != &source) continue;
        Mix_HaltChannel(channel);
        effects_[channel] = {};
    }
}

}  // namespace gorvex
