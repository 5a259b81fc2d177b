/*
 * Brings the game up in a fixed order: a local server if none was named, then the wiring between
 * the layers, the screens and the save notice, and last the request for the first screen.
 */
#include "app/app.h"

#include "app/screens.h"
#include "app/wiring.h"
#include "backend/server.h"
#include "kit/dialogs/save_notice.h"

namespace gorvex {

App::App(DeviceOptions& options) {
    if (!options.serverUrl.empty()) return;
    localServer_ = std::make_unique<backend::Server>(backend::Options{
        .home = options.home, .assets = options.assets, .utcTicks = options.utcTicks, .durable = options.syncFiles});
    options.serverUrl = localServer_->url();
}

// Defined here because the header only declares backend::Server, and the unique_ptr needs the
// complete type to delete it.
App::~App() = default;

void App::Launch(World& world) {
    WireLayers();
    AddScreens(world);
    SaveNotice::CreateInstance();
    world.LoadScreen(firstScreen);
}

}  // namespace gorvex
