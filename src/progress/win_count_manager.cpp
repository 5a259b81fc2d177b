/*
 * Moves the win streak and reckons its bonus counts. The methods that move the streak go through
 * Change, which stores the value to fall back on, then the new streak, and logs the new one with a
 * reason.
 */
#include "progress/win_count_manager.h"

#include <fmt/format.h>

#include "progress/counts.h"
#include "server/play_log_manager.h"

namespace gorvex {
namespace {

constexpr int firstBonus = 10;

// The first bonus count that is not below the streak.
int BonusFrom(int streak) {
    // The gaps shrink from 10 to 1, giving 10, 19, 27, 34, 40, 45, 49, 52, 54 and 55. A streak of
    // 20 yields 27; one of 56 passes the loop and yields itself, which makes it a bonus.
    int threshold = 0;
    for (int gap = firstBonus; gap > 0; --gap) {
        threshold += gap;
        if (threshold >= streak) return threshold;
    }
    return streak;
}

}  // namespace

void WinCountManager::UpdateWinCount(GxRank rank) {
    // At a streak of 5, a rank other than GORVEX stores 5 as the value before and 0 as the streak;
    // RollbackWinCount then restores 5.
    Change(winCount(), rank == GxRank::GORVEX ? AddCounts(winCount(), 1) : 0, ToString(rank));
}

void WinCountManager::RollbackWinCount() {
    Change(winCountBefore(), winCountBefore(), "Retray");
}

void WinCountManager::ResetWinCount() {
    Change(0, 0, "Reset");
}

void WinCountManager::SetWinCount(int cnt) {
    Change(cnt, cnt, "Set");
}

void WinCountManager::AddWinCount(int cnt) {
    Change(winCount(), AddCounts(winCount(), cnt), fmt::format("Add_{}", cnt));
}

bool WinCountManager::IsBonus() const {
    return BonusFrom(winCount()) == winCount();
}

int WinCountManager::GetBonusCountNext() const {
    return BonusFrom(AddCounts(winCount(), 1));
}

void WinCountManager::Change(int before, int after, std::string_view reason) {
    // Both go to disk in one write.
    Preferences::SetInt(winCountBeforePrefs.key, before);
    winCountPrefs.SetValue(after);
    PlayLogManager::instance().Add(fmt::format("WIN_CNT,{0},cnt={1}", reason, after));
}

}  // namespace gorvex
