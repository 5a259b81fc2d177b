// The one exchange of every start. It sends what has piled up on the device, and receives gifts, messages, windows,
// prices, switches and the lowest app version that may still play.
#pragma once

#include "progress/collection_manager.h"
#include "server/send_queue.h"
#include "sync/connection_restore_base.h"
#include "sync/user_info_server.h"

namespace gorvex {

class ConnectionBoot : public ConnectionRestoreBase {
public:
    bool needVersionup() const { return needVersionup_; }

protected:
    void OnBeforeConnect() override;
    RequestLines GetRequest() override;
    void SetResponse(const std::string& command, const Fields& param) override;
    void OnAfterConnect() override;

private:
    struct Gifts {
        OrderedMap<std::string, int> itemsAdd;
        int heartCaseNumAdd = 0;
        int heartNumAdd = 0;
        int heartNumPaidAdd = 0;
        int winCntAdd = 0;
    };

    void ReadVersion(const std::string& minimum);
    void ReadGift(const std::string& command, const Fields& param);
    static void ReadLimitedTimes(std::span<const std::string> lines);
    static void ReadMessage(std::span<const std::string> lines);
    static void ReadPrices(std::span<const std::string> lines);
    void ReadSwitches(std::span<const std::string> lines);
    void GrantGifts() const;
    void StoreSwitches() const;

    bool needVersionup_ = false;
    Gifts gifts_;
    OrderedMap<std::string, std::string> serverSwitchRecieve_;

    QueueMark sentLog_{};
    CollectionManager::SentCounts sentCounts_;
    UserInfoServer::Values sentValues_;
    std::string sentErrors_;
};

}  // namespace gorvex
