// The products, and the dialogs that offer them.
#include "shop/shop_manager.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_yn.h"
#include "progress/life.h"
#include "progress/retry_flag.h"
#include "progress/win_count_manager.h"
#include "shop/dialog_shop.h"
#include "shop/life_view.h"

namespace gorvex {
namespace {

struct ProductRow {
    ShopProduct product;
    std::string_view name;
    std::string_view storeId;
    int hearts = 0;
};

// RowOf takes the product's value as the index, so the rows must stand in the order of
// ShopProduct; a row out of place would give a product the store id and hearts of another. The
// pending list saves these store ids, so after a change of one, DropUnknownIds throws out what is
// still pending under the old id.
constexpr std::array<ProductRow, 5> productIdTable{{
    {ShopProduct::HeartTier1, "HeartTier1", "hearttier1_v2", 5},
    {ShopProduct::HeartTier3, "HeartTier3", "hearttier3_v2", 20},
    {ShopProduct::HeartTier6, "HeartTier6", "hearttier6_v2", 40},
    {ShopProduct::HeartCase, "HeartCase", "heartcase"},
    {ShopProduct::Retry, "Retry", "retry"},
}};

const ProductRow& RowOf(ShopProduct product) {
    return productIdTable.at(static_cast<size_t>(product));
}

void CountUpHearts() {
    if (const Ref<LifeView> lifeView = LifeView::FindShown()) lifeView->StartRoutine(lifeView->AnimeLife());
}

}  // namespace

std::string_view ShopManager::NameOf(Product product) {
    return RowOf(product).name;
}

int ShopManager::HeartsOf(Product product) {
    return RowOf(product).hearts;
}

std::string ShopManager::GetProductId(Product product) {
    return std::string(RowOf(product).storeId);
}

ShopManager::Product ShopManager::GetProduct(const std::string& productId) {
    for (const ProductRow& row : productIdTable) {
        if (row.storeId == productId) return row.product;
    }
    throw std::invalid_argument("unknown productId=" + productId);
}

std::vector<std::string> ShopManager::GetProductIds() const {
    std::vector<std::string> ids;
    for (const ProductRow& row : productIdTable) ids.emplace_back(row.storeId);
    return ids;
}

// The case and the packs have separate limits. Retry has 0 hearts, so it falls through to false
// and is never over a limit.
bool ShopManager::IsOverLimit(Product product) {
    if (product == Product::HeartCase) return Life::instance().heartCase.IsMax();
    return HeartsOf(product) > 0 && Life::instance().IsMaxPaid();
}

// Called from the purchaser's Grant, in one step with the receipt and the pending list. An unknown
// id raises in GetProduct before anything is given.
void ShopManager::Consume(const StoreProduct& product) {
    const Product bought = GetProduct(product.id);
    if (bought == Product::Retry) {
        WinCountManager::instance().RollbackWinCount();
        RetryFlag::Set(true);
    } else if (bought == Product::HeartCase) {
        Life::instance().BuyCase();
    } else {
        Life::instance().Buy(HeartsOf(bought));
    }
}

void ShopManager::OpenShop(Action onFinish) {
    // While a shop is open, a second call is dropped whole, its onFinish included.
    if (dialogShop_) return;
    Init();
    const Ref<LifeView> lifeView = LifeView::FindShown();
    if (lifeView) lifeView->suspendUpdateLife = true;
    const auto stock = [] { return std::pair(Life::instance().num(), Life::instance().heartCase.num); };

    dialogShop_ = CreateTemplate::CreateFromResources<DialogShop>();
    // The stock is noted here, before anything can be bought, and compared at closing. A pair of
    // (3, 0) that has become (3, 1) starts the count-up; an equal pair only lets the counter
    // update again.
    dialogShop_->Open([this, lifeView, stock, before = stock(), onFinish = std::move(onFinish)] {
        const Ref<DialogShop> closed = std::exchange(dialogShop_, nullptr);
        // A failure in onFinish is only logged, so that the dialog is still destroyed and the
        // counter does not stay suspended.
        if (onFinish) LogFailure(onFinish);
        closed->node().Destroy();
        if (!lifeView) return;
        lifeView->suspendUpdateLife = false;
        if (stock() != before) lifeView->StartRoutine(lifeView->AnimeLife());
    });
}

void ShopManager::OpenNoLife(Action onFinish) {
    // Copies onFinish before it is moved into the other answer below. One of the two runs it: the
    // shop when it closes, or the refusal at once.
    const Action openShop = [this, onFinish] { OpenShop(onFinish); };
    DialogYN::Create(
        "ライフがありません。\r\nライフは時間で回復します。\r\nまたは、有料で購入できます。\r\nショップを開きますか？",
        openShop, std::move(onFinish));
}

void ShopManager::OpenRetry(Action onBuySuccess) {
    // Starts connecting while the player still reads the question; Buy then waits for whatever is
    // left of it.
    Init();
    const int streak = WinCountManager::instance().winCountBefore();
    const std::string streakText = streak > 0 ? fmt::format("現在{0}連勝中", streak) : "ただいま連勝記録はありません。";
    DialogYN::Create(fmt::format("リトライの購入({0}円)\r\n\r\n連勝数を残したまま\r\n前回のラウンドをやり直します。\r\n"
                                 "配られるカードは新しくなります。\r\n\r\n[FFFF00]({1})[FFFFFF]\r\n\r\n"
                                 "リトライを購入しますか？",
                                 price(Product::Retry), streakText),
                     [this, onBuySuccess = std::move(onBuySuccess)] { Buy(Product::Retry, onBuySuccess); });
}

Routine ShopManager::Resume() {
    // Has to come first: GetProduct below would raise on an id that is no longer in the table.
    DropUnknownIds();
    // A reference to the purchaser's own list, not a copy, so the check after the purchase sees
    // what has been dropped meanwhile.
    const std::vector<std::string>& pending = purchaser_->purchasingProductIds();
    // A grant that a crash kept from its confirmation needs only the store, which hands the purchase over again.
    if (!purchaser_->grantedReceipts().empty()) Init();
    if (pending.empty()) co_return;
    // Only the first id gets a dialog of its own, but the Consume along the way also grants any
    // other pending purchase reported as paid.
    const Product product = GetProduct(pending.front());

    co_await DialogCommon::_Create("完了していない\n購入処理があります。\n\n確認を行います。");
    co_await StartRoutine(ProcessPurchase(product, true, CountUpHearts));
    // A granted or cancelled purchase has left the list and needs no more words. One that timed
    // out is still on it, and the player is told where to find help.
    if (pending.empty()) co_return;
    co_await DialogCommon::_Create(
        "正常に購入が行えていない場合は、\nお手数ですが「オプション」の\n「ヘルプ」をご確認いただくか、\n"
        "「お問合せ」よりお問合せください。");
}

void ShopManager::DropUnknownIds() {
    // Walks a copy, since Drop erases from the list.
    for (const std::string& id : std::vector(purchaser_->purchasingProductIds())) {
        try {
            GetProduct(id);
        } catch (const std::invalid_argument& error) {
            Log::Exception(error);
            LogFailure([&] { purchaser_->Drop(id); });
        }
    }
}

}  // namespace gorvex
