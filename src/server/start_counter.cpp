/*
 * Counts starts in a saved number that reaching the title resets.
 */
#include "server/start_counter.h"

#include <limits>

#include "storage/prefs_value.h"

namespace gorvex::StartCounter {
namespace {

const PrefsValueInt booting(KEY_BOOTING, 0);

}  // namespace

bool ProcessBootError() {
    const int count = booting.value();
    // Successive starts find 0, 1 and 2. At 2 the count is no longer raised, so the answer stays
    // true until ClearBootCount.
    if (count > 0 && count % 2 == 0) return true;
    if (count < std::numeric_limits<int>::max()) booting.SetValue(count + 1);
    return false;
}

void ClearBootCount() {
    booting.SetValue(0);
}

}  // namespace gorvex::StartCounter
