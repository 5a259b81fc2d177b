// The streak of first places, and its value before the last change, which a bought retry brings back.
#pragma once

#include <string_view>

#include "engine/gx_enums.h"
#include "storage/prefs_value.h"
#include "storage/singleton.h"

namespace gorvex {

class WinCountManager : public Singleton<WinCountManager> {
public:
    int winCount() const { return winCountPrefs.value(); }
    int winCountBefore() const { return winCountBeforePrefs.value(); }

    // Each writes a line in the play log.
    void UpdateWinCount(GxRank rank);
    void RollbackWinCount();
    void ResetWinCount();
    void SetWinCount(int cnt);
    void AddWinCount(int cnt);

    // Bonuses come at 10, 19, 27, ... 54, 55 wins, and with every win after that.
    bool IsBonus() const;
    int GetBonusCountNext() const;

    // Setting one of these directly changes nothing else.
    const PrefsValueInt winCountPrefs{"p8xb1KRA2DVeAnce", 0};
    const PrefsValueInt winCountBeforePrefs{"a2ooCfBycDPF0XSc", 0};

private:
    void Change(int before, int after, std::string_view reason);
};

}  // namespace gorvex
