// Chooses the music of a match by the settings, and keeps its clip.
#pragma once

#include <string>

#include "kit/global_data.h"
#include "platform/audio/audio.h"

namespace gorvex {

class BgmInGame : public Singleton<BgmInGame> {
public:
    using Bgm = InGameBgm;

    static void PlayBGM(bool resetClip);
    // Raises for anything but A and B.
    static std::string GetClipName(Bgm bgm);

    AudioClipPtr GetClip();
    AudioClipPtr GetClip(Bgm bgm);
    AudioClipPtr LoadClip(Bgm bgm) const;
    // Draws the random tune again, at most every 15 minutes.
    void ResetClip();
    // Stops the music too.
    void ReleaseClip();

protected:
    void OnCreate() override;

private:
    Bgm Resolve(Bgm bgm) const { return bgm == Bgm::RANDOM ? bgmRandom_ : bgm; }

    Bgm bgmRandom_ = Bgm::A;
    DateTime timeWaitRandom_;
    AudioClipPtr clip_;
};

}  // namespace gorvex
