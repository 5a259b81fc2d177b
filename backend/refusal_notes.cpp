/*
 * Limits the console's warnings by keeping, for each kind, when one was last logged and how many
 * were held back since.
 */
#include "backend/refusal_notes.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace gorvex::backend {

namespace {
constexpr int64_t TICKS_PER_MINUTE = int64_t{60} * 10'000'000;
}

void RefusalNotes::Note(std::string_view kind, std::string_view note, int64_t ticks) {
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
        // Dated back a full minute, so that the first note of a kind passes the check below and is
        // logged.
        found = kinds_.emplace(std::string(kind), Kept{.loggedTicks = ticks - TICKS_PER_MINUTE}).first;
    }
    Kept& kept = found->second;
    if (ticks - kept.loggedTicks < TICKS_PER_MINUTE) {
        ++kept.unlogged;
        return;
    }
    Log::Warning(kept.unlogged == 0 ? std::string(note)
                                    : fmt::format("{} ({} more of these since the last note)", note, kept.unlogged));
    kept = {.loggedTicks = ticks};
}

}  // namespace gorvex::backend
