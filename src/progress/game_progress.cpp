/*
 * Changes the match state in memory and in the preferences together, skipping the write when
 * nothing changes.
 */
#include "progress/game_progress.h"

namespace gorvex {

void GameProgress::SetProgress(Progress progress) {
    GameProgress& marker = instance();
    if (marker.progress_ == progress) return;
    marker.progress_ = progress;
    marker.prefs_.SetValue(static_cast<int>(progress));
}

}  // namespace gorvex
