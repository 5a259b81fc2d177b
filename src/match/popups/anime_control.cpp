/*
 * Plays a clip in a routine that waits for the clip's length, corrected for speed, and then hides
 * the node unless isDispInEnd is set.
 */
#include "match/popups/anime_control.h"

namespace gorvex {

void AnimeControl::Play() {
    SetActive(true);
    // Ends an earlier run first, whose last step could otherwise hide the node in the middle of
    // the new one.
    playing_.Stop();
    playing_ = StartRoutine(Run());
}

void AnimeControl::Stop() {
    playing_.Stop();
    SetActive(false);
}

void AnimeControl::SetHispeed(bool hispeed) {
    hispeed_ = hispeed;
    if (animator_) animator_->speed = speed();
}

float AnimeControl::GetPlayTime() const {
    return animator_->Length(clipName) / speed();
}

void AnimeControl::Wake() {
    animator_ = Get<ClipPlayer>();
    SetHispeed(hispeed_);
}

Routine AnimeControl::Run() {
    animator_->Play(clipName);
    co_await NextFrame();
    co_await Seconds(GetPlayTime());
    SetActive(isDispInEnd);
}

}  // namespace gorvex
