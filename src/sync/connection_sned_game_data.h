// The upload of whatever has changed: the play log, user data, receipts and picture counts.
#pragma once

#include "progress/collection_manager.h"
#include "server/connection_base.h"
#include "server/send_queue.h"
#include "sync/user_info_server.h"

namespace gorvex {

class ConnectionSnedGameData : public ConnectionBase {
public:
    // Adds the exchange to the node, runs it and removes it. What a failed upload carried goes with the next one.
    static Routine Run(Ref<Node> host);

    // Ends at once when there is nothing to send but receipts.
    Routine Connect() override;
    // Whether an upload now would send anything. Builds the changed user data as an upload does.
    static bool HasNews();

protected:
    RequestLines GetRequest() override;
    void OnAfterConnect() override;

private:
    QueueMark sentLog_{};
    UserInfoServer::Values sentValues_;
    QueueMark sentReceipts_{};
    CollectionManager::SentCounts sentCounts_;
};

// A debug aid for the server's receipt check.
class ConnectionSnedTestReceipt : public ConnectionBase {
public:
    static const std::string RECEIPT_OK;
    static const std::string RECEIPT_NG;

    bool isOk = false;

protected:
    RequestLines GetRequest() override { return {isOk ? RECEIPT_OK : RECEIPT_NG, ""}; }
};

}  // namespace gorvex
