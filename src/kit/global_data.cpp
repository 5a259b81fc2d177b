/*
 * Loads the settings and rule when the singleton is created, then makes sure an old user id is
 * stored, taken from an older release's record or newly made.
 */
#include "kit/global_data.h"

#include "kit/tressly_lib.h"
#include "storage/array_util.h"

namespace gorvex {
namespace {

constexpr char oldRecordVersion[] = "0.3";

}  // namespace

bool GlobalData::OldRecord::LoadOldData() {
    if (!SaveManager::OldData(*this).Check(label_, oldRecordVersion)) return false;
    SaveManager::LogOldData(label_, oldRecordVersion);
    return true;
}

void GlobalData::GxCollection::read(BinaryReader& reader) {
    nums = ArrayUtil::ReadDic<std::string, int>(reader);
    newList = ArrayUtil::ReadList<std::string>(reader);
}

void GlobalData::OnCreate() {
    config = Config::Load();
    config.SyncWidgetSound();
    rule.Load();
    FixOldUserId();
}

void GlobalData::FixOldUserId() {
    if (!oldUserId().empty()) return;
    UserInfo old;
    if (old.LoadOldData()) {
        // Stored before the old record is deleted, so the id is not lost in between.
        oldUserIdPrefs_.SetValue(old.id);
        old.DeleteOldData();
    } else {
        oldUserIdPrefs_.SetValue(TresslyLib::GetUniqueId());
    }
}

}  // namespace gorvex
