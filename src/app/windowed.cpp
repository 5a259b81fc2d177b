#include "app/windowed.h"

#include <malloc.h>

#include <csignal>
#include <future>

#include "app/app.h"
#include "app/screens.h"
#include "kit/transition_scene.h"
#include "platform/core/descriptors.h"
#include "platform/core/fatal_end.h"
#include "platform/core/files.h"
#include "platform/core/home_folder.h"
#include "platform/services/linux_desktop.h"
#include "platform/window/main_loop.h"

namespace gorvex {
namespace {

// Waits until the game stands at the screen, then loads it again with the advert that a match's end brings.
class AdvertArrival : public Component {
public:
    explicit AdvertArrival(std::string screen) : screen_(std::move(screen)) {}

private:
    void Start() override { StartRoutine(Arrive()); }
    Wakeup NextWork() override { return Wakeup::Never(); }

    Routine Arrive() {
        co_await Until([this] { return World::current().screenName() == screen_ && !TransitionScene::isRunning(); });
        TransitionScene::LoadLevel(screen_, true);
        node().Destroy();
    }

    std::string screen_;
};

}  // namespace

void PrepareProcess() {
    std::signal(SIGPIPE, SIG_IGN);
    // The embedded back end takes as many connections as the process may open descriptors.
    RaiseDescriptorLimit();
    // Pictures are decoded on short-lived threads. Left to itself, the allocator gives each thread a heap and keeps a
    // picture's worth of freed memory in every one.
    constexpr int largeBlock = 4'000'000;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
}

void PlayInWindow(DeviceOptions options, const std::string& firstScreen, bool& isStarted,
                  const std::string& backThroughAdvert) {
    options.home = options.home.empty() ? DefaultHomeFolder() : std::filesystem::absolute(options.home);
    const HomeLock lock(options.home);
    // From here on an end that nobody asked for is said, and the next start hands it to the error log.
    FatalEnd::Install(FatalEnd::RecordIn(options.home));

    // Opening the window is the slowest step of the start, so the back end starts meanwhile.
    auto starting = std::async(std::launch::async, [&options] { return std::make_unique<App>(options); });
    Window window("ゴルヴェクスPrime", options.screen);
    const std::unique_ptr<App> app = starting.get();

    const Device device(options);
    Desktop::Install(std::make_unique<LinuxDesktop>());
    World world;
    App::Launch(world);
    if (firstScreen != gorvex::firstScreen) world.LoadScreen(firstScreen);
    if (!backThroughAdvert.empty()) {
        Node& arrival = world.root().AddChild("AdvertArrival");
        arrival.KeepAcrossScreens();
        arrival.Add<AdvertArrival>(backThroughAdvert);
    }
    isStarted = true;
    // The loop saves before it returns, so a display that goes while the window closes ends a game that did its work.
    Window::statusWithoutDisplay = 0;
    // Nobody sees the icon before the window shows something.
    RunMainLoop(window, world, [&window, &device] {
        window.SetIcon(Image::Decode(Files::Read(device.assetsPath() / "textures/app_icon.png")));
    });
}

}  // namespace gorvex
