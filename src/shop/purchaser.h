// Stands between the shop and the store. It keeps a saved list of the purchases that were begun and not yet granted,
// so that every paid purchase is granted exactly once, whenever the app ends, and nothing unpaid ever is.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/store/store.h"

namespace gorvex {

class Purchaser : public StoreListener {
public:
    static constexpr char LABEL[] = "W5O4wOXbBmO2VHy3";
    static constexpr char LABEL_GRANTED[] = "Hq2Zc7LmWd4Rx9Tn";
    // Receipts stay known this long after their grant, in case the store hands them over again.
    static constexpr size_t grantedKept = 20;

    enum class PurchaseResult { Success, Failed, InvalidReceipt };

    class PurchaserListener {
    public:
        virtual ~PurchaserListener() = default;

        virtual std::vector<std::string> GetProductIds() const = 0;
        // Gives the player what was paid for.
        virtual void Consume(const StoreProduct& product) = 0;
        virtual void OnPurchase(PurchaseResult result, const std::optional<StoreProduct>& product) = 0;
    };

    // The listener must live as long as this component.
    void InitializePurchasing(PurchaserListener& listener);
    void Buy(const std::string& productId);
    // Grants and confirms every pending purchase that the store has reported as paid.
    void Consume();
    // Takes an id off the pending list without a grant.
    void Drop(const std::string& productId);
    void Save() const;
    const std::vector<std::string>& grantedReceipts() const { return grantedReceipts_; }

    bool isInitializing() const { return isInitializing_; }
    bool isInitialized() const { return static_cast<bool>(store_); }
    InitializationFailureReason initializationFailureReason() const { return initializationFailureReason_; }
    // The last Buy has not been answered. An answer about another product does not count.
    bool isPurchasing() const { return buyingId_.has_value(); }
    PurchaseFailureReason purchaseFailureReason() const { return purchaseFailureReason_; }
    const std::string& invalidReceiptMessage() const { return invalidReceiptMessage_; }
    const std::vector<std::string>& purchasingProductIds() const { return purchasingProductIds_; }
    bool IsPaid(const std::string& productId) const { return paidIds_.contains(productId); }

    void OnInitializeFailed(InitializationFailureReason reason) override;
    void ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnInitialized(const Ref<StoreController>& controller) override;

private:
    void Wake() override;
    void AddPending(const std::string& productId);
    void FinishBuy(PurchaseResult result, const std::optional<StoreProduct>& product);
    bool WasGranted(const StoreProduct& product) const;
    void Grant(const StoreProduct& product);
    void Forget(const std::string& receipt);
    void SaveGranted() const;

    Ref<StoreController> store_;
    PurchaserListener* listener_ = nullptr;
    bool isInitializing_ = false;
    InitializationFailureReason initializationFailureReason_ = InitializationFailureReason::PurchasingUnavailable;
    std::optional<std::string> buyingId_;
    PurchaseFailureReason purchaseFailureReason_ = PurchaseFailureReason::Unknown;
    std::string invalidReceiptMessage_;
    std::vector<std::string> purchasingProductIds_;
    std::set<std::string> paidIds_;             // not saved: the store tells them again in every run
    std::vector<std::string> grantedReceipts_;  // granted, and perhaps not yet confirmed with the store
};

std::string_view ToString(Purchaser::PurchaseResult result);

}  // namespace gorvex
