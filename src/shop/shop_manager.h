// The shop: it opens the offers, runs a purchase from the store's sheet to its message, grants what was paid for, and
// finishes purchases that were left unfinished.
#pragma once

#include <string>

#include "kit/singleton_component.h"
#include "progress/shop_prices.h"
#include "shop/purchaser.h"

namespace gorvex {

class DialogShop;

class ShopManager : public SingletonComponent<ShopManager>, public Purchaser::PurchaserListener {
public:
    using Product = ShopProduct;

    // The names are the result codes of the play log and of the receipt queue.
    enum class BuyResult {
        None,
        Success,
        Failed,
        Cancel,
        TimeOut,
        PurchasingUnavailable,
        PaymentDeclined,
        InternetNotReachable,
        OverLimit,
    };

    static int price(Product product) { return ShopPrices::instance().price(product); }
    // 0 for a product that is no pack of hearts.
    static int HeartsOf(Product product);
    static std::string GetProductId(Product product);
    // Raises for an unknown store id.
    static Product GetProduct(const std::string& productId);

    // onFinish runs when the shop has closed, or was declined.
    void OpenShop(Action onFinish = {});
    void OpenNoLife(Action onFinish = {});
    void OpenRetry(Action onBuySuccess);

    void Buy(Product product, Action onBuySuccess = {});
    Routine Resume();

    std::vector<std::string> GetProductIds() const override;
    void Consume(const StoreProduct& product) override;
    void OnPurchase(Purchaser::PurchaseResult result, const std::optional<StoreProduct>& product) override;

    Purchaser& purchaser() const { return *purchaser_; }
    BuyResult buyResult() const { return buyResult_; }

protected:
    void OnCreate() override { purchaser_ = node().Add<Purchaser>(); }

private:
    static std::string_view NameOf(Product product);
    static bool IsOverLimit(Product product);

    void Init() { purchaser_->InitializePurchasing(*this); }
    void DropUnknownIds();
    Routine ProcessPurchase(Product product, bool isResume, Action onBuySuccess);
    Routine BuyAndUpload(Product product, bool isResume);
    Routine ProcessStore(Product product, bool isResume);
    Routine ConnectToStore();
    Routine BuyFromStore(std::string productId);

    Ref<Purchaser> purchaser_;
    Ref<DialogShop> dialogShop_;
    BuyResult buyResult_ = BuyResult::None;
    std::string awaitedId_;  // the product whose answer decides buyResult_
};

std::string_view ToString(ShopManager::BuyResult result);

}  // namespace gorvex
