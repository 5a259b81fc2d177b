/*
 * Runs the whole app on the scene driver: the constructor puts the app in place between two runs,
 * and OnRunStart launches it into the world of the run.
 */
#include "support/game/game_driver.h"

#include <stdexcept>

#include "platform/core/files.h"
#include "platform/services/sample_ads/sample_steering.h"

namespace gorvex::test {

GameDriver::GameDriver(DeviceOptions options) : SceneDriver(std::move(options)) {
    // The device has to start over to learn the back end's address.
    Stop();
    app_.emplace(device.options);
    Start();
}

GameDriver::~GameDriver() {
    // Ends the run while app_ still exists; the base destructor runs only after the members are
    // gone.
    Stop();
}

void GameDriver::OnRunStart() {
    SampleSteering::current().offersInterstitials = false;
    App::Launch(world());
}

Node& GameDriver::Open(const std::string& screen) {
    world().LoadScreen(screen);
    // The screen is looked up after a step, by a root node that bears the screen's name.
    Step();
    return *root().Find(screen);
}

void GameDriver::RunUntilScreen(const std::string& screen, double limit, Where where) {
    RunUntil([&] { return world().screenName() == screen; }, limit, where);
}

backend::Server& GameDriver::server() {
    if (!app_->localServer()) throw std::logic_error("this game has no local back end");
    return *app_->localServer();
}

void GameDriver::SetOperatorFile(std::string_view json) {
    Files::WriteText(server().service().operatorPath(), json);
}

}  // namespace gorvex::test
