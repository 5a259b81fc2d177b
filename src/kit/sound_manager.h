// Music, effects and vibration, always under the player's settings. While the app quits, every call does nothing.
#pragma once

#include <string_view>

#include "kit/global_data.h"
#include "kit/singleton_component.h"
#include "platform/audio/audio.h"

namespace gorvex {

class MyTween;

class SoundManager : public SingletonComponent<SoundManager> {
public:
    static void PlaySe(const AudioClipPtr& clip);
    static void StopSe();
    // Keeps a tune that is playing already; another one is faded out first.
    static void PlayBGM(const AudioClipPtr& clip);
    static void StopBGM(float fadeTime = 0);
    static void MuteBGM(float fadeTime = 0);
    static void Vibrate();

    // By the clip's name. A missing clip is logged: the game goes on without it.
    static void PlaySe(std::string_view name);
    static void PlayBGM(std::string_view name);

    AudioSource& sourceSe() const { return *sourceSe_; }
    AudioSource& sourceBgm() const { return *sourceBgm_; }

protected:
    void OnCreate() override;

private:
    bool isSeOn() const { return config_->sound && config_->soundVolumeSe > 0; }
    bool isBgmOn() const { return config_->sound && config_->soundVolumeBgm > 0; }

    void ChangeTune(const AudioClipPtr& clip);
    void StartTune(const AudioClipPtr& clip);
    void EndTune();
    MyTween& FadeTo(float volume, float time);
    void CancelFade();

    Ref<AudioSource> sourceSe_;
    Ref<AudioSource> sourceBgm_;
    const GlobalData::Config* config_ = nullptr;
    bool bgmFade_ = false;  // while the music fades out to stop
};

}  // namespace gorvex
