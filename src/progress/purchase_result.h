// The outcomes of purchases with the store's receipts, kept until an upload has delivered them.
#pragma once

#include "server/protocol_text.h"
#include "server/send_queue.h"
#include "storage/singleton.h"

namespace gorvex {

class PurchaseResult : public Singleton<PurchaseResult> {
public:
    struct PurchaseResultInfo {
        std::string resultCode;
        std::string productId;  // empty for an outcome without a product
        std::string receipt;
        std::string resultDetail;  // empty for a success
    };

    const std::vector<PurchaseResultInfo>& purchaseResultInfos() const { return queue_.entries; }

    void Add(PurchaseResultInfo info);
    // The mark is for Clear, after a good reply.
    QueueMark SetRequest(RequestLines& request) const;
    void Clear(QueueMark sent);
    void Clear() { Clear(queue_.mark()); }
    void Save() const;

protected:
    void OnCreate() override;

private:
    SendQueue<PurchaseResultInfo> queue_;
};

}  // namespace gorvex
