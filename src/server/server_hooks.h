// What the bundle download asks of the picture collection above it. app/ fills these in.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gorvex {

struct ServerHooks {
    struct ItemSetState {
        bool isOpen = false;
        bool existsHasItem = false;
    };

    // The hooks of this run.
    static ServerHooks& instance();

    std::function<void()> updateIsOpen = [] {};
    std::function<void()> updateHasData = [] {};
    // None for a bundle that is no picture set.
    std::function<std::optional<ItemSetState>(const std::string& id)> itemSet = [](const std::string&) {
        return std::nullopt;
    };
};

}  // namespace gorvex
