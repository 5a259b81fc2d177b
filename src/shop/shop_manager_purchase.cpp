// One purchase, from the connecting dialog to the message about its outcome.
#include <array>

#include <fmt/format.h>

#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "progress/purchase_result.h"
#include "server/play_log_manager.h"
#include "shop/shop_manager.h"
#include "sync/connection_sned_game_data.h"

namespace gorvex {
namespace {

using BuyResult = ShopManager::BuyResult;

constexpr double initializationTimeOut = 10;
constexpr double handOverTime = 1;  // for the store to hand over what earlier runs left unconfirmed
constexpr double purchaseTimeOut = 30;

const char* LogText(bool value) {
    return value ? "True" : "False";
}

// Ends when the condition turns false or the time is up, without telling which, so callers test
// the condition again. The deadline is fixed by this call: at time 100 with 30 seconds, the wait
// gives up once the clock has passed 130.
Wait WhileAtMost(double seconds, std::function<bool()> condition) {
    const double deadline = Time::now() + seconds;
    return While([condition = std::move(condition), deadline] { return condition() && Time::now() <= deadline; });
}

// The reason counts for a Failed result alone. A duplicate transaction does not show up here as a
// failure, since the purchaser has already turned it into Success.
BuyResult OutcomeOf(Purchaser::PurchaseResult result, PurchaseFailureReason reason) {
    if (result == Purchaser::PurchaseResult::Success) return BuyResult::Success;
    if (result == Purchaser::PurchaseResult::InvalidReceipt) return BuyResult::Failed;
    if (reason == PurchaseFailureReason::UserCancelled) return BuyResult::Cancel;
    return reason == PurchaseFailureReason::PaymentDeclined ? BuyResult::PaymentDeclined : BuyResult::Failed;
}

const char* MessageOf(BuyResult result, ShopProduct product) {
    switch (result) {
        case BuyResult::Success:
            if (product != ShopProduct::Retry) return "購入しました。";
            return "購入しました。\r\n\r\n連勝数を残したまま\r\n前回のラウンドをやり直します。\r\n"
                   "配られるカードは新しくなります。";
        case BuyResult::Cancel: return "購入をキャンセルしました。";
        case BuyResult::PurchasingUnavailable: return "設定で購入が制限されています。";
        case BuyResult::PaymentDeclined: return "支払いに問題があったため\r\n購入に失敗しました。";
        case BuyResult::InternetNotReachable: return "通信を行えません。\r\n通信状態をご確認ください。";
        case BuyResult::OverLimit: return "上限に達しましたので\r\n購入はできません。";
        // Also covers TimeOut, and None when no answer has set a result.
        default: return "購入に失敗しました。";
    }
}

}  // namespace

// Indexed by the enum's value, so a new result needs its name at the same place: TimeOut has the
// value 4 and takes the fifth name.
std::string_view ToString(BuyResult result) {
    constexpr std::array names{"None",
                               "Success",
                               "Failed",
                               "Cancel",
                               "TimeOut",
                               "PurchasingUnavailable",
                               "PaymentDeclined",
                               "InternetNotReachable",
                               "OverLimit"};
    return names.at(static_cast<size_t>(result));
}

void ShopManager::Buy(Product product, Action onBuySuccess) {
    StartRoutine(ProcessPurchase(product, false, std::move(onBuySuccess)));
}

Routine ShopManager::ProcessPurchase(Product product, bool isResume, Action onBuySuccess) {
    PlayLogManager::instance().Add(
        fmt::format("PURCHASE_START,product={0},isResume={1}", NameOf(product), LogText(isResume)));
    // ProcessStore reads None as "nothing has gone wrong yet", so the result of the purchase
    // before must not remain.
    buyResult_ = BuyResult::None;
    co_await DialogConnecting::During(BuyAndUpload(product, isResume));
    co_await DialogCommon::_Create(MessageOf(buyResult_, product), true);
    // Runs after the player has closed the message, and not for any other outcome.
    if (buyResult_ == BuyResult::Success && onBuySuccess) onBuySuccess();
}

Routine ShopManager::BuyAndUpload(Product product, bool isResume) {
    co_await NextFrame();
    try {
        co_await ProcessStore(product, isResume);
    } catch (const std::exception& error) {
        Log::Exception(error);
        buyResult_ = BuyResult::Failed;
    }
    // An answer that comes later is no longer this purchase's: it must not turn the message into a success.
    awaitedId_.clear();
    PlayLogManager::instance().Add(fmt::format("PURCHASE_END,product={0},result={1},isResume={2}", NameOf(product),
                                               ToString(buyResult_), LogText(isResume)));
    co_await ConnectionSnedGameData::Run(node());
}

Routine ShopManager::ProcessStore(Product product, bool isResume) {
    const std::string productId = GetProductId(product);
    // The limit never keeps back what may be paid already.
    const bool mayBePaid = isResume || purchaser_->IsPaid(productId);
    if (!mayBePaid && IsOverLimit(product)) {
        buyResult_ = BuyResult::OverLimit;
        co_return;
    }
    if (!purchaser_->isInitialized()) co_await ConnectToStore();
    // ConnectToStore sets a result only when it fails; None means that the store is there.
    if (buyResult_ != BuyResult::None) co_return;

    // Read before Consume, which clears the paid mark of what it grants. Afterwards a purchase
    // granted just now would look unpaid, and the player would be asked to pay again.
    const bool isPaid = purchaser_->IsPaid(productId);
    // Grants whatever is paid, not this product alone. If an answer for "hearttier1_v2" came after
    // its purchase had timed out, the hearts are given here, during the next purchase.
    purchaser_->Consume();
    if (isPaid) {
        buyResult_ = BuyResult::Success;
    } else if (isResume && IsOverLimit(product)) {
        buyResult_ = BuyResult::OverLimit;
    } else {
        co_await BuyFromStore(productId);
    }
}

Routine ShopManager::ConnectToStore() {
    Init();
    co_await WhileAtMost(initializationTimeOut, [this] { return purchaser_->isInitializing(); });
    // Still connecting means that the wait ran out; a store that refused has cleared the flag and
    // is handled below.
    if (purchaser_->isInitializing()) {
        buyResult_ = BuyResult::TimeOut;
        co_return;
    }
    co_await Seconds(handOverTime);
    if (purchaser_->isInitialized()) co_return;
    const bool isSwitchedOff =
        purchaser_->initializationFailureReason() == InitializationFailureReason::PurchasingUnavailable;
    buyResult_ = isSwitchedOff ? BuyResult::PurchasingUnavailable : BuyResult::Failed;
}

// The id is taken by value: a coroutine keeps its own copy across its waits, where a reference
// could outlive the caller's string.
Routine ShopManager::BuyFromStore(std::string productId) {
    // Set before Buy, which may answer within the call, as it does for a product that is not for
    // sale. OnPurchase would otherwise take that answer for another product's.
    awaitedId_ = productId;
    purchaser_->Buy(productId);
    co_await WhileAtMost(purchaseTimeOut, [this] { return purchaser_->isPurchasing(); });
    // The id stays on the pending list, so Resume can take the purchase up in a later run.
    if (purchaser_->isPurchasing()) buyResult_ = BuyResult::TimeOut;
    // OnPurchase has only noted the outcome; the grant itself happens here.
    if (buyResult_ == BuyResult::Success) purchaser_->Consume();
}

void ShopManager::OnPurchase(Purchaser::PurchaseResult result, const std::optional<StoreProduct>& product) {
    const StoreProduct known = product.value_or(StoreProduct{});
    Log::Debug(fmt::format("OnPurchase(purchaseResult={0}, product={1})", ToString(result), known.id));
    const BuyResult outcome = OutcomeOf(result, purchaser_->purchaseFailureReason());
    // An answer without a product belongs to the running purchase. One about another product
    // leaves the result alone, but is still recorded below.
    if (!product || product->id == awaitedId_) buyResult_ = outcome;

    std::string detail;
    if (outcome != BuyResult::Success) {
        detail = fmt::format("purchaseResult={},purchaseFailureReason={},invalidReceiptMessage={}", ToString(result),
                             ToString(purchaser_->purchaseFailureReason()), purchaser_->invalidReceiptMessage());
    }
    Log::Debug(fmt::format("resultDetail={0}", detail));
    // One entry for each answer, whichever product it names. A purchase that times out unanswered
    // adds none.
    PurchaseResult::instance().Add({.resultCode = std::string(ToString(outcome)),
                                    .productId = known.id,
                                    .receipt = known.receipt,
                                    .resultDetail = detail});
}

}  // namespace gorvex
