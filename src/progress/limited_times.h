// The windows in which the limited-time picture sets can be drawn, as the game server last announced them.
#pragma once

#include <string>

#include "platform/core/ordered_map.h"
#include "progress/collection_manager.h"
#include "progress/time_between.h"

namespace gorvex {

class LimitedTimes : public Singleton<LimitedTimes> {
public:
    static constexpr char LABEL[] = "fw7OTMD5mAFI39go1";

    bool CheckOpenWithoutHasData(const CollectionManager::ItemSet& itemSet) const;
    bool CheckOpen(const CollectionManager::ItemSet& itemSet) const {
        return itemSet.hasData && CheckOpenWithoutHasData(itemSet);
    }
    void Save() const;

    OrderedMap<std::string, TimeBetween> times;  // by set id

protected:
    void OnCreate() override;
};

}  // namespace gorvex
