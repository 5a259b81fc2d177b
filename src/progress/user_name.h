// The player's name, stored as it was typed.
#pragma once

#include "storage/prefs_value.h"

namespace gorvex::UserName {

inline constexpr char key[] = "t1F0X6lr5fvnTSUq";
inline constexpr char userNameDefault[] = "YOU";

inline const PrefsValueString namePrefs(key, userNameDefault);

inline std::string userName() {
    return namePrefs.value();
}

}  // namespace gorvex::UserName
