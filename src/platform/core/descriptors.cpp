/*
 * Lifts the soft limit on open descriptors to the hard one, if allowed, and caps the reported
 * figure, so even an unlimited one fits.
 */
#include "platform/core/descriptors.h"

#include <sys/resource.h>

#include <algorithm>

namespace gorvex {

size_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<size_t>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
}

}  // namespace gorvex
