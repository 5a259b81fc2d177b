// The device's in-app purchase service. Its products are consumables: a paid purchase stays with the store, and is
// handed over again at every initialisation, until the app confirms it. Every answer comes in a later frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace gorvex {

enum class InitializationFailureReason { PurchasingUnavailable, StoreUnreachable };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,  // the product is paid already, and not yet confirmed
    Unknown,
};

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

struct StoreProduct {
    std::string id;
    bool isForSale = false;
    std::string receipt;  // of its paid and unconfirmed purchase, if there is one: never log it
};

// The connection that a good initialisation gives.
class StoreController : public Component {
public:
    // None for an id that the app did not register or the store does not know.
    virtual std::optional<StoreProduct> FindProduct(const std::string& id) const = 0;
    virtual void StartPurchase(const std::string& id) = 0;
    // Ends the purchase for good: only after the player has got what was paid for.
    virtual void Confirm(const std::string& id) = 0;
};

class StoreListener : public Component {
public:
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A paid purchase: a new one, or after initialisation one that was never confirmed.
    virtual void ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(const Ref<StoreController>& controller) = 0;
};

// Connects to the store of this device.
void InitializeStore(const Ref<StoreListener>& listener, const std::vector<std::string>& productIds);

}  // namespace gorvex
