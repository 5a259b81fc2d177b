// The game on an empty screen, for tests of its managers and exchanges.
#pragma once

#include "support/game/game_driver.h"

namespace gorvex::test {

class ScreenlessGame : public GameDriver {
public:
    explicit ScreenlessGame(DeviceOptions options = {}) : GameDriver(std::move(options)) { ShowNothing(); }

    // Restarts on the empty screen again, as after a crash, and with another server if one is given.
    void Relaunch(const std::string& serverUrl = "") {
        if (!serverUrl.empty()) device.options.serverUrl = serverUrl;
        Kill();
        ShowNothing();
    }

    template <class Exchange>
    Exchange& RunExchange() {
        Exchange& exchange = root().AddChild("Exchange").Add<Exchange>();
        RunRoutine(exchange.Connect());
        return exchange;
    }

private:
    void ShowNothing() {
        Show([](Node&) {});
    }
};

}  // namespace gorvex::test
