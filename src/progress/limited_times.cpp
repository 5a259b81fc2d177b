/*
 * Loads and saves the windows by set id and tests a set against its own. Nothing here saves by
 * itself, so code that changes times must call Save.
 */
#include "progress/limited_times.h"

#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {

void LimitedTimes::OnCreate() {
    SaveManager::Load(LABEL, [this](BinaryReader& reader) {
        times = ArrayUtil::ReadDic<std::string, TimeBetween>(reader, ArrayUtil::PrimitiveReader<std::string>(),
                                                             TimeBetween::From);
    });
}

void LimitedTimes::Save() const {
    const auto writeWindow = [](BinaryWriter& writer, const TimeBetween& window) { window.Write(writer); };
    SaveManager::Save(
        LABEL,
        [&](BinaryWriter& writer) { ArrayUtil::Write(writer, times, ArrayUtil::PrimitiveWriter(), writeWindow); }, "1");
}

// A set that is not limited fails even if a window is stored under its id, and a limited set
// without a window is closed.
bool LimitedTimes::CheckOpenWithoutHasData(const CollectionManager::ItemSet& itemSet) const {
    const TimeBetween* window = times.Find(itemSet.id);
    return itemSet.isLimited && window && window->Check();
}

}  // namespace gorvex
