// A bought retry that has not been played yet: the next round replays the last one and costs no heart.
#pragma once

#include "storage/prefs_value.h"

namespace gorvex::RetryFlag {

inline const PrefsValueBool retryPrefs("kiuyJg3jn5h68Yhl", false);

inline bool isSet() {
    return retryPrefs.value();
}

inline void Set(bool retry) {
    retryPrefs.SetValue(retry);
}

}  // namespace gorvex::RetryFlag
