#include "kit/sound_manager.h"

#include "kit/my_tween.h"
#include "platform/services/desktop.h"

namespace gorvex {
namespace {

constexpr float changeFadeTime = 0.5f;

}  // namespace

void SoundManager::OnCreate() {
    sourceSe_ = node().Add<AudioSource>();
    sourceBgm_ = node().Add<AudioSource>();
    config_ = &GlobalData::instance().config;
}

void SoundManager::PlaySe(const AudioClipPtr& clip) {
    const auto self = instance();
    if (self && clip && self->isSeOn()) self->sourceSe_->PlayOnce(clip, self->config_->soundVolumeSe);
}

void SoundManager::PlaySe(std::string_view name) {
    LogFailure([name] { PlaySe(AudioClip::Load(name)); });
}

void SoundManager::StopSe() {
    if (const auto self = instance()) self->sourceSe_->Stop();
}

void SoundManager::PlayBGM(const AudioClipPtr& clip) {
    const auto self = instance();
    if (self && clip && self->isBgmOn()) self->ChangeTune(clip);
}

void SoundManager::PlayBGM(std::string_view name) {
    LogFailure([name] { PlayBGM(AudioClip::Load(name)); });
}

void SoundManager::StopBGM(float fadeTime) {
    const auto self = instance();
    if (!self) return;
    self->CancelFade();
    if (fadeTime == 0) {
        self->EndTune();
        return;
    }
    self->bgmFade_ = true;
    self->FadeTo(0, fadeTime).OnFinish.Add([self] { self->EndTune(); });
}

void SoundManager::MuteBGM(float fadeTime) {
    const auto self = instance();
    if (!self) return;
    self->CancelFade();
    if (fadeTime == 0) {
        self->sourceBgm_->volume = 0;
    } else {
        self->FadeTo(0, fadeTime);
    }
}

void SoundManager::Vibrate() {
    const auto self = instance();
    if (self && self->config_->vibration) Desktop::current().Vibrate();
}

void SoundManager::ChangeTune(const AudioClipPtr& clip) {
    const bool wasStopping = bgmFade_;
    CancelFade();
    if (clip == sourceBgm_->clip) {
        if (sourceBgm_->volume < config_->soundVolumeBgm) FadeTo(config_->soundVolumeBgm, changeFadeTime);
    } else if (!sourceBgm_->isPlaying() || wasStopping) {
        sourceBgm_->volume = config_->soundVolumeBgm;
        StartTune(clip);
    } else {
        FadeTo(0, changeFadeTime).OnFinish.Add([this, clip] {
            StartTune(clip);
            FadeTo(config_->soundVolumeBgm, changeFadeTime);
        });
    }
}

void SoundManager::StartTune(const AudioClipPtr& clip) {
    sourceBgm_->Stop();
    sourceBgm_->clip = clip;
    sourceBgm_->loop = true;
    sourceBgm_->Play();
}

void SoundManager::EndTune() {
    bgmFade_ = false;
    sourceBgm_->Stop();
    sourceBgm_->clip = nullptr;
}

MyTween& SoundManager::FadeTo(float volume, float time) {
    return MyTween::Add(this, time).FadeValume(*sourceBgm_, volume);
}

void SoundManager::CancelFade() {
    if (const auto tween = Get<MyTween>()) tween->Cancel();
    bgmFade_ = false;
}

}  // namespace gorvex
