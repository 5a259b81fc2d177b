// The stored transfer code. A code request writes it, and so does the boot exchange.
#pragma once

#include "storage/prefs_value.h"

namespace gorvex {

inline const PrefsValueString transferCodePrefs("hikitugi200", "");

}  // namespace gorvex
