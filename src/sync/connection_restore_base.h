// The base of the exchanges whose reply may replace the player's state. The restore lines are collected while the
// reply is read, and applied only once all of it has proved sound.
#pragma once

#include <string>

#include "platform/core/date_time.h"
#include "platform/core/ordered_map.h"
#include "server/connection_base.h"

namespace gorvex {

class ConnectionRestoreBase : public ConnectionBase {
protected:
    void OnBeforeConnect() override;
    void SetResponse(const std::string& command, const Fields& param) override;
    void OnAfterConnect() override;

private:
    struct Restored {
        OrderedMap<std::string, int> items;
        int heartCaseNum = 0;
        bool needsUpdateHeart = false;
        int heartNumFree = 0;
        int heartNumPaid = 0;
        DateTime heartTime;  // UTC
        int winCnt = 0;
        int npcId = 0;
        std::string ruleStr;
        std::string configStr;
    };

    void RestoreRecords();
    void RestoreItems() const;
    void RestoreHearts() const;

    Restored restored_;
};

}  // namespace gorvex
