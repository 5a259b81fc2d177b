// The game as a whole: its local back end, its screens, and the wiring between its layers. The window and the tests
// both start it from here.
#pragma once

#include <memory>

#include "platform/core/device.h"
#include "platform/scene/world.h"

namespace gorvex {

namespace backend {
class Server;
}

class App {
public:
    // Unless the options name a server, starts the local back end and fills in its address. So the app is made
    // before the device, and outlives it.
    explicit App(DeviceOptions& options);
    ~App();

    // Sets up a fresh run. The first screen loads with the world's first step.
    static void Launch(World& world);

    // None when the options named a server.
    backend::Server* localServer() { return localServer_.get(); }

private:
    std::unique_ptr<backend::Server> localServer_;
};

}  // namespace gorvex
