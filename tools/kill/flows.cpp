#include "kill/flows.h"

#include <fmt/format.h>

namespace gorvex::kill {

void SettleOnTitle(test::GameDriver& game) {
    for (;;) {
        game.BootToTitle();
        game.Run(0.5);
        if (!game.CanTap("DialogCommon/Close")) return;
        game.Tap("DialogCommon/Close");
    }
}

namespace {

// The shop's messages about how a purchase ended.
bool IsOutcome(std::string_view message) {
    for (const std::string_view start : {"購入", "上限", "支払い", "設定で購入", "通信を行えません"}) {
        if (message.starts_with(start)) return true;
    }
    return false;
}

}  // namespace

void Buy(test::GameDriver& game, std::string_view productId) {
    game.Tap("Menu/Shop");
    game.TapWhenReady(fmt::format("{}/Buy", productId));
    // Another message may come first; a purchase that cannot be noted down is refused before the store's sheet.
    for (;;) {
        game.RunUntil([&game] { return game.CanTap("Pay") || game.CanTap("DialogCommon/Close"); });
        if (game.CanTap("Pay")) {
            game.Tap("Pay");
            continue;
        }
        const std::string message = game.Texts(game.Find("DialogCommon/Message")).front();
        game.Tap("DialogCommon/Close");
        if (IsOutcome(message)) break;
    }
    // A purchase closes the shop that it was made in; one that failed does not.
    game.Run(1);
    if (game.CanTap("DialogShop/Close")) game.Tap("DialogShop/Close");
    SettleOnTitle(game);
}

void WatchVideo(test::GameDriver& game) {
    game.TapWhenReady("Video");
    game.RunUntil([&game] { return game.CanTap("Window/Yes") || game.CanTap("Window/Close"); });
    if (game.CanTap("Window/Yes")) {
        game.Tap("Window/Yes");
        game.RunUntil([&game] { return game.CanTap("AdClose") || game.CanTap("Window/Close"); });
        // The close button comes before the end; the heart waits for the end.
        if (game.CanTap("AdClose")) {
            game.RunUntil([&game] { return game.ShowsText("再生完了"); }, 30);
            game.Tap("AdClose");
            // The heart comes with the message.
            game.TapWhenReady("Window/Close");
        }
    }
    SettleOnTitle(game);
}

}  // namespace gorvex::kill
