/*
 * Shows the win streak in a label and hides the label below two wins.
 */
#include "progress/win_count.h"

#include <fmt/format.h>

#include "progress/win_count_manager.h"

namespace gorvex {
namespace {

constexpr int shownFrom = 2;

}  // namespace

void WinCount::UpdateCount() {
    // A format set beforehand is kept, and the symbols are then not set. Otherwise a small label
    // with three wins gets "3r", shown as "3連勝".
    if (format.empty()) {
        format = isSmall ? "{0}r" : "{0}R";
        winCountLabel->SetSymbols(
            {{.letters = "R", .shown = "連勝", .scale = 0.75f}, {.letters = "r", .shown = "連勝", .scale = 0.6f}});
    }
    const int count = WinCountManager::instance().winCount();
    winCountLabel->SetActive(count >= shownFrom);
    if (count >= shownFrom) winCountLabel->SetText(fmt::format(fmt::runtime(format), count));
}

}  // namespace gorvex
