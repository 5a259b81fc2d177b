// The driver's clock, and the app's life.
#include "support/scene/scene_driver.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/graphics/screen_capture.h"
#include "platform/net/transfer.h"

namespace gorvex::test {

namespace fs = std::filesystem;

SceneDriver::SceneDriver(DeviceOptions options) : device(std::move(options)) {
    world_.emplace();
}

SceneDriver::~SceneDriver() {
    // Stopping first lets errors logged during the shutdown be collected below.
    Stop();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "logged and not taken: " << error;
}

Node& SceneDriver::Show(const Layout& layout, const std::string& name) {
    world_->AddScreen(name, layout);
    world_->LoadScreen(name);
    Step();
    return *root().Find(name);
}

void SceneDriver::Step(int frames) {
    if (!world_) throw std::logic_error("the app is stopped");
    for (int i = 0; i < frames; ++i) {
        if (waitsForTransfers) WaitForTransfers();
        // The device's clock and the world advance by the same amount, so the two stay in step.
        device.AdvanceClock(frameSeconds);
        world_->Step(frameSeconds);
    }
}

void SceneDriver::WaitForTransfers() {
    // Generous, for a busy machine. A test whose server stalls on purpose turns the waiting off.
    Transfer::AwaitAll(std::chrono::seconds(10));
}

void SceneDriver::Run(double seconds) {
    // Rounds to whole frames: 0.5 s at 1/60 gives 30, and anything under half a frame gives none.
    Step(static_cast<int>(std::lround(seconds / frameSeconds)));
}

bool SceneDriver::TryRunUntil(const Condition& isDone, double limit) {
    // The condition is looked at before the first step, so one that already holds costs no frame,
    // and a limit of 0 means a single look.
    for (double waited = 0; !isDone(); waited += frameSeconds) {
        if (waited >= limit) return false;
        Step();
    }
    return true;
}

void SceneDriver::RunUntil(const Condition& isDone, double limit, Where where) {
    if (TryRunUntil(isDone, limit)) return;
    throw std::runtime_error(fmt::format("{}:{}: still waiting after {} s, on the screen \"{}\"", where.file_name(),
                                         where.line(), limit, world_->screenName()));
}

RoutineHandle SceneDriver::StartRoutine(Routine routine) {
    if (!routineHost_) {
        Node& node = root().AddChild("SceneDriver");
        node.KeepAcrossScreens();
        routineHost_ = node.Add<Component>();
    }
    return routineHost_->StartRoutine(std::move(routine));
}

void SceneDriver::RunRoutine(Routine routine, double limit, Where where) {
    const RoutineHandle handle = StartRoutine(std::move(routine));
    RunUntil([&] { return !handle.isRunning(); }, limit, where);
}

void SceneDriver::Stop() {
    // After an earlier Stop there is no world to pause, so a second call, such as the
    // destructor's, passes over it.
    if (world_) Pause();
    world_.reset();
    device.Stop();
}

void SceneDriver::Start() {
    device.Start();
    world_.emplace();
    // Comes last, so that an override finds the new world in place. The constructor does not call
    // it, so the first run goes without.
    OnRunStart();
}

void SceneDriver::Restart() {
    Stop();
    Start();
}

// The run has to end in order to free its memory, so the app's files are put back as they were before.
void SceneDriver::Kill() {
    const TempFolder aside;
    const fs::path folders[] = {Device::current().dataPath(), Device::current().cachePath()};
    for (const fs::path& folder : folders) {
        // A folder that does not exist yet would make the copy fail.
        fs::create_directories(folder);
        // The copies are told apart by the folder's last name alone, so the two folders must not
        // share one.
        fs::copy(folder, aside.path() / folder.filename(), fs::copy_options::recursive);
    }
    Stop();
    for (const fs::path& folder : folders) {
        // Removed first, because copying over the folder would leave behind files that the pause
        // or the quit had created.
        fs::remove_all(folder);
        fs::copy(aside.path() / folder.filename(), folder, fs::copy_options::recursive);
    }
    Start();
}

void SceneDriver::Screenshot(const fs::path& path, float scale) {
    ScreenCapture::Save(fs::absolute(path), scale);
}

void SceneDriver::Shot(std::string_view name, float scale) {
    const char* folder = std::getenv("GORVEX_SHOTS");
    // An empty variable counts as unset.
    if (folder && *folder) Screenshot(fs::path(folder) / fmt::format("{}.png", name), scale);
}

}  // namespace gorvex::test
