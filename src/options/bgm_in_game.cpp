/*
 * Keeps one random draw and at most one loaded clip in the singleton. PlayBGM may first redraw,
 * then GetClip turns the setting into a clip, reusing the held one where it fits, and SoundManager
 * plays it. RANDOM is resolved to the drawn tune before a clip name is looked up.
 */
#include "options/bgm_in_game.h"

#include <stdexcept>

#include "kit/sound_manager.h"
#include "platform/core/chance.h"

namespace gorvex {
namespace {

constexpr TimeSpan pickLife = TimeSpan::FromMinutes(15);

InGameBgm Pick() {
    return Chance::Range(0.f, 1.f) < 0.5f ? InGameBgm::A : InGameBgm::B;
}

}  // namespace

void BgmInGame::OnCreate() {
    bgmRandom_ = Pick();
    // Due at once, so the first ResetClip draws again without waiting for pickLife to pass.
    timeWaitRandom_ = DateTime::UtcNow();
}

void BgmInGame::PlayBGM(bool resetClip) {
    if (resetClip) instance().ResetClip();
    SoundManager::PlayBGM(instance().GetClip());
}

std::string BgmInGame::GetClipName(Bgm bgm) {
    if (bgm == Bgm::A) return "bgm_game_normal";
    if (bgm == Bgm::B) return "bgm_game02";
    throw std::invalid_argument("unknown bgm=" +
                                (bgm == Bgm::RANDOM ? "RANDOM" : std::to_string(static_cast<int>(bgm))));
}

AudioClipPtr BgmInGame::GetClip() {
    // A fixed choice may have been made without a preview, while the sound was off.
    const Bgm setting = GlobalData::instance().config.soundBgmInGame;
    return clip_ && setting == Bgm::RANDOM ? clip_ : GetClip(setting);
}

AudioClipPtr BgmInGame::GetClip(Bgm bgm) {
    if (clip_ && clip_->name() == GetClipName(Resolve(bgm))) return clip_;
    ReleaseClip();
    clip_ = LoadClip(bgm);
    return clip_;
}

AudioClipPtr BgmInGame::LoadClip(Bgm bgm) const {
    return AudioClip::Load(GetClipName(Resolve(bgm)));
}

void BgmInGame::ResetClip() {
    const DateTime now = DateTime::UtcNow();
    if (now < timeWaitRandom_) return;
    timeWaitRandom_ = now + pickLife;
    const Bgm pick = Pick();
    // The exchange stores the new draw and yields the old one. If A follows A, the clip and its
    // music are left alone.
    if (std::exchange(bgmRandom_, pick) != pick) ReleaseClip();
}

void BgmInGame::ReleaseClip() {
    if (!clip_) return;
    SoundManager::StopBGM(0);
    clip_.reset();
}

}  // namespace gorvex
