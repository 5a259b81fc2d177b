/*
 * Pops up a portrait for 1.6 seconds, or 0.8 with hiSpeed, then lets go of its texture and hides
 * the node. The node's active state doubles as the playing flag, so Hide is also what ends
 * isPlaying.
 */
#include "match/popups/icon_anime.h"

#include "kit/my_tween.h"
#include "platform/scene/world.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float totalTime = 1.6f;
constexpr float fadeInTime = 0.1f;
constexpr float fadeOutTime = 0.2f;

}  // namespace

void IconAnime::StartAnime(TexturePtr iconTexture) {
    SetActive(true);
    icon->texture = std::move(iconTexture);
    node().SetLocalPosition(Vec3{0, 0, 0});
    node().SetLocalScale(1);
    // An earlier Play left running would reach its Hide and take away the new texture.
    StopAllRoutines();
    StartRoutine(Play());
}

void IconAnime::Stop() {
    if (!isPlaying()) return;
    Get<ClipPlayer>()->Stop();
    MyTween::Stop(icon);
    Hide();
}

Routine IconAnime::Play() {
    const float speed = hiSpeed ? 2 : 1;
    const double end = Time::now() + totalTime / speed;
    Get<ClipPlayer>()->speed = speed;
    Get<ClipPlayer>()->Play(clipName);
    icon->SetAlpha(0);
    MyTween::Add(icon, fadeInTime / speed).FadeIn();
    co_await Seconds((totalTime - fadeOutTime) / speed);
    MyTween::Add(icon, fadeOutTime / speed).FadeOut();
    // Waits for a fixed end time, so that a late wake-up from the wait above does not lengthen the
    // whole.
    co_await While([end] { return Time::now() < end; });
    Hide();
}

void IconAnime::Hide() {
    icon->texture = nullptr;
    SetActive(false);
}

}  // namespace gorvex
