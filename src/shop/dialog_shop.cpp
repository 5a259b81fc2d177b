/*
 * Runs the shop dialog: opening and closing it, passing purchases to ShopManager, and showing help
 * texts and legal pages. The action given to Open is kept until Close hands it to the closing
 * animation.
 */
#include "shop/dialog_shop.h"

#include <fmt/format.h>

#include "kit/dialogs/dialog_common.h"
#include "platform/services/desktop.h"
#include "progress/life.h"
#include "server/url_definition.h"
#include "shop/shop_manager.h"

namespace gorvex {

void DialogShop::Open(Action onFinish) {
    onFinish_ = std::move(onFinish);
    SetActive(true);
    // A player with the full number of heart cases can buy no more, so that row gets another title
    // picture and a dead button.
    if (Life::instance().heartCase.IsMax()) {
        titleHeartCase->SetSpriteName("settei_paycase2");
        titleHeartCase->FitNaturalSize();
        buttonHeartCase->SetInteractable(false);
    }
    StartRoutine(Get<DialogAnime>()->Open());
}

void DialogShop::Close(bool skipAnime) {
    // The exchange leaves an empty action behind, so a second Close cannot run onFinish again.
    StartRoutine(Get<DialogAnime>()->Close(skipAnime, std::exchange(onFinish_, {})));
}

void DialogShop::OnButtonBuy(ShopProduct product) {
    // The callback closes the shop only if it still exists when the purchase is through.
    ShopManager::instance()->Buy(product, [self = Ref<DialogShop>(this)] {
        if (self) self->Close();
    });
}

void DialogShop::OnHelpHeart() {
    ShowHelp(
        "【ハートの購入】\r\n\r\n消費したハートを回復します。\r\nハートケースがない場合でも\r\n"
        "購入することができます。\r\n\r\nハートケースの数を上回ったハートは\r\n消費されると自動で回復しません。");
}

void DialogShop::OnHelpHeartCase() {
    ShowHelp(fmt::format(
        "【ハートケースの購入】\r\n\r\nハートケースの上限は{0}個です。\r\n{0}個を超える購入はできません。\r\n"
        "\r\nハートケースを購入すると\r\nサービスでハートを全回復します。",
        Life::NUM_MAX));
}

// A help text stands in the shop's place until it is closed, so that one titled frame is on the screen.
void DialogShop::ShowHelp(std::string text) {
    StartRoutine(Get<DialogAnime>()->GiveWayTo(DialogCommon::_Create(std::move(text))));
}

void DialogShop::OnButtonShikinKessai() const {
    Desktop::current().OpenUrl(URLDefinition::SHIKIN_KESSAI());
}

void DialogShop::OnButtonShouTorihiki() const {
    Desktop::current().OpenUrl(URLDefinition::SHOU_TORIHIKI());
}

// Reads product and priceLabel, which BuildItem sets only after adding the component, so Wake has
// to run later than that.
void DialogShopItem::Wake() {
    priceLabel->SetText(fmt::format("{}E", ShopManager::price(product)));
}

}  // namespace gorvex
