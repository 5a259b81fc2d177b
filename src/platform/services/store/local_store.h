// The store of a desktop: it sells the products of tables/store.json through a sheet that takes no money, and keeps
// paid, unconfirmed purchases across runs.
#pragma once

#include <map>
#include <set>

#include "platform/services/local_service.h"
#include "platform/services/store/store.h"

namespace gorvex {

class LocalStore : public StoreController {
public:
    // How it behaves from now on. Delays are seconds of the game clock, or LocalService::never.
    struct Script {
        double initializationDelay = 0;
        std::optional<InitializationFailureReason> initializationFailure;
        std::set<std::string> notForSale;
        double paymentDelay = 0;  // from the closing of the sheet to the answer
        std::optional<PurchaseFailureReason> paymentFailure;
    };

    static LocalStore& current();

    void Initialize(const Ref<StoreListener>& listener, const std::vector<std::string>& productIds);
    std::optional<StoreProduct> FindProduct(const std::string& id) const override;
    void StartPurchase(const std::string& id) override;
    void Confirm(const std::string& id) override;

    // Over all runs.
    int paymentCount() const { return paymentCount_; }
    bool HoldsPaid(const std::string& id) const { return receipts_.contains(id); }

    Script script;

private:
    void Wake() override;
    void FinishInitialization();
    void OpenSheet(const std::string& id);
    std::optional<PurchaseFailureReason> TakePayment(const std::string& id);
    void Answer(const std::string& id, std::optional<PurchaseFailureReason> failure, double delay = 0);
    bool Save() const;

    Ref<StoreListener> listener_;
    std::set<std::string> registered_;
    std::map<std::string, std::string> receipts_;  // of the unconfirmed purchases, by product id
    int paymentCount_ = 0;
    Ref<Node> sheet_;
};

}  // namespace gorvex
