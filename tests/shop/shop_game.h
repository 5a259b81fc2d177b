// The game on a screen that holds nothing but a heart counter.
#pragma once

#include "kit/screen_layout.h"
#include "shop/life_view.h"
#include "shop/shop_manager.h"
#include "support/game/game_driver.h"

namespace gorvex::test {

class ShopGame : public GameDriver {
public:
    explicit ShopGame(DeviceOptions options = {}) : GameDriver(std::move(options)) { ShowCounter(); }

    void ShowCounter() {
        Show([](Node& root) {
            ui::HeartCounter(ui::Screen(root, {.background = "bg_velvet"}),
                             {.at = {154, 416}, .onPlus = [] { ShopManager::instance()->OpenShop(); }});
        });
    }

    void Relaunch() {
        Kill();
        ShowCounter();
    }

    // Waits for a message, closes it and returns its text.
    std::string TakeMessage(Where where = Where::current()) {
        RunUntil([this] { return CanTap("DialogCommon/Close"); }, defaultLimit, where);
        const Ref<Node> dialog = Find("DialogCommon");
        std::string message = TextOf("DialogCommon/Message");
        Tap("DialogCommon/Close");
        RunUntil([&] { return !dialog; });
        return message;
    }

    // Empty while the label is hidden.
    std::string TextOf(std::string_view name) { return IsShown(name) ? Find(name).Get<Label>()->text() : ""; }
};

}  // namespace gorvex::test
