/*
 * Gathers the restore lines of a reply in restored_ and then brings the local game to those
 * values. Picture counts are set outright, while hearts and their cases are changed by the
 * difference between the server's total and the device's. Values that no line named keep their
 * defaults, and most of these mean that nothing is to be changed.
 */
#include "sync/connection_restore_base.h"

#include "kit/global_data.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/npc_manager.h"
#include "progress/win_count_manager.h"
#include "storage/serialize_util.h"

namespace gorvex {
namespace {

// An unsound record is logged and changes nothing.
template <class Record>
void RestoreRecord(const std::string& text, Record& record) {
    // No line for this record came, so the local one stays.
    if (text.empty()) return;
    LogFailure([&] {
        // Reading goes into a copy, so a record that breaks off halfway can't leave the live one
        // half filled.
        Record restored = record;
        SerializeUtil::Deserialize(text, [&](BinaryReader& reader) { restored.Read(reader); });
        record = restored;
        record.Save();
    });
}

}  // namespace

void ConnectionRestoreBase::OnBeforeConnect() {
    // A reply that empties the free stock without naming a time starts a whole wait.
    restored_ = {.heartTime = DateTime::UtcNow() + TimeSpan{Life::TIME_PICH_DEFAULT}};
}

void ConnectionRestoreBase::SetResponse(const std::string& command, const Fields& param) {
    if (command == "@SET_RULE") {
        restored_.ruleStr = param[1];
    } else if (command == "@SET_CONFIG") {
        restored_.configStr = param[1];
    } else if (command == "@SET_NPC") {
        restored_.npcId = param.Int(1);
    } else if (command == "@SET_HEART_FREE") {
        restored_.needsUpdateHeart = true;
        restored_.heartNumFree = ClampCount(param.Int(1));
        restored_.heartTime = DateTime::Parse(param[2]);
    } else if (command == "@SET_HEART_PAID") {
        // Either heart line makes RestoreHearts compare both stocks. If only this one comes,
        // heartNumFree is still 0, so the free hearts are taken away and the wait runs from the
        // time set in OnBeforeConnect.
        restored_.needsUpdateHeart = true;
        restored_.heartNumPaid = ClampCount(param.Int(1));
    } else if (command == "@SET_HOLDER") {
        restored_.heartCaseNum = param.Int(1);
    } else if (command == "@SET_CLCT") {
        // When an id comes twice, the later line wins.
        restored_.items[param[1]] = param.Int(2);
    } else if (command == "@SET_WIN") {
        restored_.winCnt = param.Int(1);
    }
}

void ConnectionRestoreBase::OnAfterConnect() {
    // Half a restore would mix two games, so all of its records land together.
    Files::Together([this] { RestoreRecords(); });
}

void ConnectionRestoreBase::RestoreRecords() {
    RestoreItems();
    RestoreHearts();

    WinCountManager& streak = WinCountManager::instance();
    // The streak is only ever raised: 5 on the device stays 5 when the server sends 3.
    if (streak.winCount() < restored_.winCnt) streak.SetWinCount(restored_.winCnt);

    RestoreRecord(restored_.ruleStr, GlobalData::instance().rule);
    RestoreRecord(restored_.configStr, GlobalData::instance().config);
    // A player who had the sound off must not hear the buttons until the next start.
    GlobalData::instance().config.SyncWidgetSound();

    if (restored_.npcId > 0) {
        NpcManager::instance().SetNpc(restored_.npcId);
        NpcManager::instance().Save();
    }
}

void ConnectionRestoreBase::RestoreItems() const {
    if (restored_.items.empty()) return;
    CollectionManager& collection = CollectionManager::instance();
    // Pictures that the reply doesn't name keep their counts.
    for (const auto& [id, num] : restored_.items) collection.SetItem(id, num);
    collection.Save();
}

void ConnectionRestoreBase::RestoreHearts() const {
    Life& life = Life::instance();
    // Cases are added but not taken away: 2 held and 5 sent adds 3, while 5 held and 2 sent
    // changes nothing.
    if (restored_.heartCaseNum > life.heartCase.num) life.AddCaseServer(restored_.heartCaseNum - life.heartCase.num);
    if (!restored_.needsUpdateHeart) return;

    // Negative when the device holds more than the server says: 5 held and 3 sent gives -2.
    const int moreFree = restored_.heartNumFree - life.numFree;
    if (moreFree != 0) life.AddServer(moreFree, false);
    if (moreFree < 0) {
        // The server's time replaces the current one only after a loss of free hearts, and must be
        // set before updateTime works with it.
        life.SetTimeNext(restored_.heartTime);
        life.Save();
        life.updateTime();
    }
    const int morePaid = restored_.heartNumPaid - life.numPaid;
    if (morePaid != 0) life.AddServer(morePaid, true);
}

}  // namespace gorvex
