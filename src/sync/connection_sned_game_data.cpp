/*
 * Uploads the news of four sources in one exchange and afterwards marks it as sent. GetRequest
 * lets each source write its lines and keeps the mark or values that it returns. OnAfterConnect
 * gives these back to the same source, so each can tell what the exchange carried from what came
 * later.
 */
#include "sync/connection_sned_game_data.h"

#include <fmt/format.h>

#include "platform/core/base64.h"
#include "progress/purchase_result.h"
#include "server/play_log_manager.h"

namespace gorvex {
namespace {

// A made-up receipt as long as a real one.
std::string TestReceipt(std::string_view transactionId, size_t length) {
    const auto wrap = [&](std::string_view payload) {
        return fmt::format(R"({{"Store":"Sample","TransactionID":"{}","Payload":"{}"}})", transactionId, payload);
    };
    // Base64 makes 4 characters of 3 bytes, and the division rounds down to whole groups. For a
    // length of 6852 the frame takes 62, which leaves 6790; 5091 bytes then become 6788
    // characters, and the receipt is 6850 long.
    const size_t payloadBytes = (length - wrap("").size()) / 4 * 3;
    return wrap(Base64::Encode(Bytes(payloadBytes, '.')));
}

}  // namespace

const std::string ConnectionSnedTestReceipt::RECEIPT_OK = TestReceipt("test-ok-0001", 6852);
const std::string ConnectionSnedTestReceipt::RECEIPT_NG = TestReceipt("test-ng-0001", 6424);

Routine ConnectionSnedGameData::Run(Ref<Node> host) {
    const Ref<ConnectionSnedGameData> upload = host->Add<ConnectionSnedGameData>();
    co_await upload->Connect();
    // The node may have gone during the exchange and taken the component with it.
    if (upload) upload->DestroyComponent();
}

bool ConnectionSnedGameData::HasNews() {
    UserInfoServer& userInfo = UserInfoServer::instance();
    userInfo.CreateChangedData();
    return userInfo.HasChangedData() || !PlayLogManager::instance().log().empty() ||
           CollectionManager::instance().HasChangeData();
}

Routine ConnectionSnedGameData::Connect() {
    // HasNews is more than a test: it builds the changed user data before GetRequest asks for it.
    if (HasNews()) co_await ConnectionBase::Connect();
}

RequestLines ConnectionSnedGameData::GetRequest() {
    RequestLines request;
    sentLog_ = PlayLogManager::instance().SetRequest(request);
    sentValues_ = UserInfoServer::instance().SetRequest(request);
    sentReceipts_ = PurchaseResult::instance().SetRequest(request);
    sentCounts_ = CollectionManager::instance().SetRequest(request);
    return request;
}

void ConnectionSnedGameData::OnAfterConnect() {
    PlayLogManager::instance().Clear(sentLog_);
    UserInfoServer::instance().UpdateSentData(sentValues_);
    PurchaseResult::instance().Clear(sentReceipts_);
    CollectionManager& collection = CollectionManager::instance();
    if (collection.ClearHasChanged(sentCounts_)) collection.Save();
}

}  // namespace gorvex
