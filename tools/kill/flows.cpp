#include "kill/flows.h"

#include <fmt/format.h>

#include "kit/transition_scene.h"
#include "menus/title/title_control.h"

namespace gorvex::kill {

void SettleOnTitle(test::GameDriver& game) {
    const auto isSettled = [&game] {
        const Ref<TitleControl> title = game.FindComponent<TitleControl>();
        return title && title->initlized() && !TransitionScene::isRunning() && !game.IsShown("DialogCommon");
    };
    // As BootToTitle, and a purchase that was begun and never paid, which the title offers again, is declined.
    const auto wayOut = [&game]() -> std::string {
        if (game.world().screenName() == "Boot" && game.CanTap("Window/Yes")) return "Window/Yes";
        for (const char* button :
             {"PurchaseSheet/Cancel", "DialogCommon/Close", "Window/Close", "Window/No", "01-ButtonAtode"}) {
            if (game.CanTap(button)) return button;
        }
        return "";
    };
    for (;;) {
        game.RunUntil([&] { return isSettled() || !wayOut().empty(); }, 180);
        if (!wayOut().empty()) {
            game.Tap(wayOut());
            continue;
        }
        // A message may follow a moment after the title has settled.
        if (!game.TryRunUntil([&] { return !wayOut().empty(); }, 0.5)) return;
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
