/*
 * Turns failure reasons into text and connects a listener to the LocalStore.
 */
#include "platform/services/store/store.h"

#include <array>

#include "platform/services/store/local_store.h"

namespace gorvex {

std::string_view ToString(InitializationFailureReason reason) {
    // Looked up by position, so the names must keep the order of the enum; at() throws for a value
    // past the end.
    constexpr std::array names{"PurchasingUnavailable", "StoreUnreachable"};
    return names.at(static_cast<size_t>(reason));
}

std::string_view ToString(PurchaseFailureReason reason) {
    // Also by position: UserCancelled has the value 4 and takes the fifth name.
    constexpr std::array names{
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    return names.at(static_cast<size_t>(reason));
}

void InitializeStore(const Ref<StoreListener>& listener, const std::vector<std::string>& productIds) {
    LocalStore::current().Initialize(listener, productIds);
}

}  // namespace gorvex
