/*
 * Carries a purchase from registration to confirmation. Initialize keeps the requested ids that
 * the catalogue table knows, and FinishInitialization reports to the listener and hands over
 * payments still unconfirmed. StartPurchase either refuses or opens a sheet, whose pay callback
 * records a receipt and whose closing leads to Answer. Each outcome of a purchase goes through
 * Answer and reaches the listener by a delayed call. The receipts tie these steps together: an
 * entry lives from the payment until Confirm erases it.
 */
#include "platform/services/store/local_store.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/date_time.h"
#include "platform/core/tables.h"
#include "platform/services/store/purchase_sheet.h"

namespace gorvex {
namespace {

constexpr char booksFile[] = "store.json";
constexpr char catalogueTable[] = "store";

}  // namespace

LocalStore& LocalStore::current() {
    return LocalService::InWorld<LocalStore>("LocalStore");
}

void LocalStore::Wake() {
    // Save writes the same two keys; both must be present, since at() throws on a missing one.
    LocalService::ReadBooks(booksFile, [this](const nlohmann::json& books) {
        books.at("payments").get_to(paymentCount_);
        books.at("unconfirmed").get_to(receipts_);
    });
}

bool LocalStore::Save() const {
    return LocalService::WriteBooks(booksFile, {{"payments", paymentCount_}, {"unconfirmed", receipts_}});
}

void LocalStore::Initialize(const Ref<StoreListener>& listener, const std::vector<std::string>& productIds) {
    const nlohmann::ordered_json catalogue = LoadTable(catalogueTable);
    listener_ = listener;
    registered_.clear();
    for (const std::string& id : productIds) {
        // An id outside the table is dropped without a report; a later StartPurchase for it
        // answers ProductUnavailable.
        if (catalogue.contains(id)) registered_.insert(id);
    }
    Invoke(script.initializationDelay, [this] { FinishInitialization(); });
}

void LocalStore::FinishInitialization() {
    if (script.initializationFailure) {
        listener_->OnInitializeFailed(*script.initializationFailure);
        return;
    }
    // Comes before the loop, so that the listener has the controller by the time it is handed
    // purchases to confirm.
    listener_->OnInitialized(this);
    for (const std::string& id : registered_) {
        if (HoldsPaid(id)) Answer(id, std::nullopt);
    }
}

std::optional<StoreProduct> LocalStore::FindProduct(const std::string& id) const {
    if (!registered_.contains(id)) return std::nullopt;
    return StoreProduct{
        .id = id, .isForSale = !script.notForSale.contains(id), .receipt = HoldsPaid(id) ? receipts_.at(id) : ""};
}

void LocalStore::StartPurchase(const std::string& id) {
    const std::optional<StoreProduct> product = FindProduct(id);
    // The order of the checks picks the reason: a product already paid gets DuplicateTransaction
    // even while a sheet is open.
    if (!product || !product->isForSale) {
        Answer(id, PurchaseFailureReason::ProductUnavailable);
    } else if (HoldsPaid(id)) {
        Answer(id, PurchaseFailureReason::DuplicateTransaction);
    } else if (sheet_) {
        Answer(id, PurchaseFailureReason::ExistingPurchasePending);
    } else {
        OpenSheet(id);
    }
}

void LocalStore::Confirm(const std::string& id) {
    if (receipts_.erase(id) > 0) Save();
}

void LocalStore::OpenSheet(const std::string& id) {
    const nlohmann::ordered_json row = LoadTable(catalogueTable).at(id);
    const PurchaseSheet::Order order{
        .name = row.at("name"),
        .description = row.at("description"),
        .picture = row.at("picture"),
        .pay = [this, id] { return TakePayment(id); },
        .onClosed = [this, id](PurchaseSheet::Failure failure) { Answer(id, failure, script.paymentDelay); }};
    sheet_ = node().Instantiate("PurchaseSheet", PurchaseSheet::TemplateOf(order));
}

std::optional<PurchaseFailureReason> LocalStore::TakePayment(const std::string& id) {
    if (script.paymentFailure) return script.paymentFailure;
    ++paymentCount_;
    // The running count keeps receipts apart when one product is paid twice within a second, which
    // Answer relies on. With 7 payments so far, this one ends in "/8".
    receipts_[id] =
        fmt::format("local-store/{}/{}/{}", id, DateTime::UtcNow().ToString("yyyyMMddHHmmss"), paymentCount_);
    if (Save()) return std::nullopt;
    // A payment that is not in the books would be lost with the run.
    --paymentCount_;
    receipts_.erase(id);
    return PurchaseFailureReason::Unknown;
}

void LocalStore::Answer(const std::string& id, std::optional<PurchaseFailureReason> failure, double delay) {
    // Taken now rather than after the delay, so that the callback can tell whether the receipt has
    // changed since. An unregistered id gives a bare product, not for sale and without a receipt.
    const StoreProduct product = FindProduct(id).value_or(StoreProduct{.id = id});
    Invoke(delay, [this, product, failure] {
        // If receipt A was confirmed during the delay, or replaced by a later receipt B, this
        // answer is stale and is dropped. A product without a receipt, as after a cancelled sheet,
        // always passes.
        const bool wasConfirmedMeanwhile =
            !product.receipt.empty() && (!HoldsPaid(product.id) || receipts_.at(product.id) != product.receipt);
        if (wasConfirmedMeanwhile) return;
        if (failure) {
            listener_->OnPurchaseFailed(product, *failure);
        } else {
            listener_->ProcessPurchase(product);
        }
    });
}

}  // namespace gorvex
