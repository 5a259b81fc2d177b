/*
 * Stores the roster's ids in a preference as comma-separated text, so that ids 4, 7 and 2 become
 * "4,7,2". Undo parses that text, passes the ids to the roster and drops it.
 */
#include "match/control/seat_change_memo.h"

#include <fmt/ranges.h>

#include "platform/core/text.h"
#include "progress/npc_manager.h"
#include "storage/prefs_value.h"

namespace gorvex::SeatChangeMemo {
namespace {

const PrefsValueString rosterOrder("rosterBeforeSeatChange", "");

}  // namespace

void Remember() {
    std::vector<int> ids;
    for (const NpcManager::Npc npc : NpcManager::instance().currentNpcs()) ids.push_back(npc->id);
    rosterOrder.SetValue(fmt::format("{}", fmt::join(ids, ",")));
}

void Undo() {
    std::vector<int> ids;
    for (const std::string& text : Text::Split(rosterOrder.value(), ',')) {
        if (const auto id = Text::TryParseInt(text)) ids.push_back(*id);
    }
    // When no id can be read, the roster keeps its present order.
    if (!ids.empty()) NpcManager::instance().Reorder(ids);
    Forget();
}

void Forget() {
    rosterOrder.Delete();
}

}  // namespace gorvex::SeatChangeMemo
