// The shop's prices in yen: the defaults, until a boot exchange brings others.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/ordered_map.h"
#include "storage/singleton.h"

namespace gorvex {

enum class ShopProduct { HeartTier1, HeartTier3, HeartTier6, HeartCase, Retry };

class ShopPrices : public Singleton<ShopPrices> {
public:
    static constexpr char LABEL[] = "dm4YktoYIYzO1U9l8";

    // The product that the game server calls so.
    static std::optional<ShopProduct> FindProduct(std::string_view serverName);

    int price(ShopProduct product) const;
    // Not saved by itself.
    void SetPrice(ShopProduct product, int yen) { price_[product] = yen; }
    void Save() const;

protected:
    void OnCreate() override;

private:
    OrderedMap<ShopProduct, int> price_;
};

}  // namespace gorvex
