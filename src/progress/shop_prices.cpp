/*
 * Holds a price for each product in the table below: the saved one if there is one, else the
 * default.
 */
#include "progress/shop_prices.h"

#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

struct Row {
    ShopProduct product;
    std::string_view serverName;
    int defaultPrice;
};

constexpr Row products[] = {
    {ShopProduct::HeartTier1, "heart5", 120},  {ShopProduct::HeartTier3, "heart20", 360},
    {ShopProduct::HeartTier6, "heart40", 720}, {ShopProduct::HeartCase, "heartcase", 360},
    {ShopProduct::Retry, "retry", 120},
};

// The save holds the enum's number, so a new product belongs at the end of ShopProduct; inserted
// earlier, it would shift the saved prices of those after it.
ShopProduct ReadProduct(BinaryReader& reader) {
    return static_cast<ShopProduct>(reader.ReadInt32());
}

void WriteProduct(BinaryWriter& writer, ShopProduct product) {
    writer.Write(static_cast<int32_t>(product));
}

}  // namespace

void ShopPrices::OnCreate() {
    SaveManager::Load(
        LABEL, [this](BinaryReader& reader) { price_ = ArrayUtil::ReadDic<ShopProduct, int>(reader, ReadProduct); });
    // Must follow the load, so that a saved price wins. A save without Retry gets 120 here, and
    // price() relies on this loop to find an entry.
    for (const Row& row : products) {
        if (!price_.contains(row.product)) price_.Add(row.product, row.defaultPrice);
    }
}

std::optional<ShopProduct> ShopPrices::FindProduct(std::string_view serverName) {
    for (const Row& row : products) {
        if (row.serverName == serverName) return row.product;
    }
    return std::nullopt;
}

int ShopPrices::price(ShopProduct product) const {
    return price_.at(product);
}

void ShopPrices::Save() const {
    SaveManager::Save(LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, price_, WriteProduct); }, "1");
}

}  // namespace gorvex
