/*
 * Takes a purchase from the request to the grant in two stages: the store's answer marks an id as
 * paid, and a separate call of Consume grants and confirms it. Buy puts the id on the pending list
 * and asks the store; ProcessPurchase and OnPurchaseFailed both end in FinishBuy, which sorts the
 * answer and passes it to the listener. The pending ids and the granted receipts are saved as two
 * records, which Wake reads back. InitializePurchasing has to come before a grant, since it sets
 * the listener that Grant calls.
 */
#include "shop/purchaser.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/files.h"
#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {

// The names stand in the order of the enum, whose value is the index; a value without a name
// raises.
std::string_view ToString(Purchaser::PurchaseResult result) {
    constexpr std::array names{"Success", "Failed", "InvalidReceipt"};
    return names.at(static_cast<size_t>(result));
}

void Purchaser::Wake() {
    SaveManager::Load(
        LABEL, [this](BinaryReader& reader) { purchasingProductIds_ = ArrayUtil::ReadList<std::string>(reader); });
    SaveManager::Load(LABEL_GRANTED,
                      [this](BinaryReader& reader) { grantedReceipts_ = ArrayUtil::ReadList<std::string>(reader); });
}

void Purchaser::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, purchasingProductIds_); }, "1");
}

void Purchaser::SaveGranted() const {
    SaveManager::Save(LABEL_GRANTED, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, grantedReceipts_); }, "1");
}

void Purchaser::InitializePurchasing(PurchaserListener& listener) {
    listener_ = &listener;
    if (isInitialized()) return;
    // Set before the store is called: if the answer came within that call, setting it afterwards
    // would leave the flag stuck at true.
    isInitializing_ = true;
    initializationFailureReason_ = InitializationFailureReason::PurchasingUnavailable;
    InitializeStore(this, listener.GetProductIds());
}

void Purchaser::OnInitialized(const Ref<StoreController>& controller) {
    isInitializing_ = false;
    store_ = controller;
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    isInitializing_ = false;
    Log::Info(fmt::format("OnInitializeFailed InitializationFailureReason:{}", ToString(reason)));
    initializationFailureReason_ = reason;
}

void Purchaser::Buy(const std::string& productId) {
    buyingId_ = productId;
    purchaseFailureReason_ = PurchaseFailureReason::Unknown;
    invalidReceiptMessage_.clear();

    // Empty both when the store is not connected and when it does not know the id. Either way the
    // purchase is answered at once as Failed, before Buy returns.
    const std::optional<StoreProduct> product = store_ ? store_->FindProduct(productId) : std::nullopt;
    if (!product || !product->isForSale) {
        Log::Info(
            store_ ? "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"
                   : "BuyProductID FAIL. Not initialized.");
        FinishBuy(PurchaseResult::Failed, product);
        return;
    }
    Log::Info(fmt::format("Buy product='{0}'", productId));
    // Saved before the store is asked, so that no payment can be made that the next run would not look for.
    AddPending(productId);
    store_->StartPurchase(productId);
}

void Purchaser::ProcessPurchase(const StoreProduct& product) {
    Log::Debug(fmt::format("ProcessPurchase: Product: '{0}'", product.id));
    FinishBuy(PurchaseResult::Success, product);
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    Log::Debug(
        fmt::format("OnPurchaseFailed: FAIL. Product: {0}, PurchaseFailureReason: {1}", product.id, ToString(reason)));
    purchaseFailureReason_ = reason;
    // A duplicate transaction means that the store already holds this purchase, so it is treated
    // as paid and goes on to be granted.
    const bool isPaid = reason == PurchaseFailureReason::DuplicateTransaction;
    FinishBuy(isPaid ? PurchaseResult::Success : PurchaseResult::Failed, product);
}

void Purchaser::FinishBuy(PurchaseResult result, const std::optional<StoreProduct>& product) {
    if (product && result == PurchaseResult::Success && WasGranted(*product)) {
        // Granted in a run that ended before it could confirm: the confirmation is all that was missing.
        Log::Info(fmt::format("Confirm granted product='{0}'", product->id));
        store_->Confirm(product->id);
        LogFailure([&] { Forget(product->receipt); });
        if (product->id == buyingId_) buyingId_.reset();
        return;
    }
    // Whatever cannot be saved here, the answer must still reach the shop.
    if (product && result == PurchaseResult::Success) {
        // Consume walks the pending list alone, so an id that the store reports unasked has to be
        // added there too. AddPending changes the list before it saves, so even a failed save
        // leaves the id to be found in this run.
        paidIds_.insert(product->id);
        LogFailure([&] { AddPending(product->id); });
    } else if (product && !IsPaid(product->id) && product->receipt.empty()) {
        store_->Confirm(product->id);
        LogFailure([&] { Drop(product->id); });
    }
    if (listener_) LogFailure([&] { listener_->OnPurchase(result, product); });
    if (!product || product->id == buyingId_) buyingId_.reset();
}

void Purchaser::Consume() {
    // Walks a copy, because Grant drops the id from the list itself.
    for (const std::string& id : std::vector(purchasingProductIds_)) {
        // The erase is test and claim in one: a second call finds the mark gone and does not grant
        // again.
        if (paidIds_.erase(id) == 0) continue;
        const StoreProduct product = store_->FindProduct(id).value();
        // Granted before it is confirmed: when the grant cannot be saved, the store still holds the purchase.
        Grant(product);
        store_->Confirm(id);
        LogFailure([&] { Forget(product.receipt); });
    }
}

bool Purchaser::WasGranted(const StoreProduct& product) const {
    // An empty receipt identifies no purchase, so it never counts as granted.
    return !product.receipt.empty() && std::ranges::count(grantedReceipts_, product.receipt) > 0;
}

void Purchaser::Grant(const StoreProduct& product) {
    // The grant, its receipt and the pending list land together: a crash before the confirmation cannot grant twice.
    Files::Together([&] {
        listener_->Consume(product);
        if (!product.receipt.empty()) {
            grantedReceipts_.push_back(product.receipt);
            // Only the newest receipts are kept: with 20 stored, the next one pushes out the
            // oldest.
            if (grantedReceipts_.size() > grantedKept) grantedReceipts_.erase(grantedReceipts_.begin());
            SaveGranted();
        }
        Drop(product.id);
    });
}

void Purchaser::Forget(const std::string& receipt) {
    if (std::erase(grantedReceipts_, receipt) > 0) SaveGranted();
}

void Purchaser::AddPending(const std::string& productId) {
    if (std::ranges::count(purchasingProductIds_, productId) == 0) purchasingProductIds_.push_back(productId);
    // Saves even when the id was listed already, which makes up for an earlier save that failed.
    Save();
}

void Purchaser::Drop(const std::string& productId) {
    std::erase(purchasingProductIds_, productId);
    Save();
}

}  // namespace gorvex
