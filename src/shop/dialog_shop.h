// The heart shop as the player sees it. It stays open behind a purchase, and closes itself after a successful one.
#pragma once

#include "platform/ui/controls.h"
#include "progress/shop_prices.h"

namespace gorvex {

class DialogShop : public Component {
public:
    static void Template(Node& root);

    void Open(Action onFinish);
    void Close(bool skipAnime = false);

    void OnButtonClose() { Close(); }
    void OnButtonBuy(ShopProduct product);
    void OnHelpHeart();
    void OnHelpHeartCase();
    void OnButtonShikinKessai() const;
    void OnButtonShouTorihiki() const;

    Ref<Sprite> titleHeartCase;
    Ref<Button> buttonHeartCase;

private:
    void ShowHelp(std::string text);

    Action onFinish_;
};

class DialogShopItem : public Component {
public:
    void OnButtonBuy() const { node().GetInParents<DialogShop>()->OnButtonBuy(product); }

    ShopProduct product = ShopProduct::HeartTier1;
    Ref<Label> priceLabel;

private:
    void Wake() override;
};

}  // namespace gorvex
