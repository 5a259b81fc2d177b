// gorvex: the game. Its options only say which device it is.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <future>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/app.h"
#include "app/start_refusal.h"
#include "platform/core/files.h"
#include "platform/core/home_folder.h"
#include "platform/services/linux_desktop.h"
#include "platform/window/main_loop.h"

namespace {

using namespace gorvex;

constexpr int smallestSide = 240;
constexpr int largestSide = 4096;

ScreenSize ParseSize(const std::string& text) {
    std::istringstream stream(text);
    ScreenSize size;
    char cross = 0;
    stream >> size.width >> cross >> size.height;
    const auto fits = [](int side) { return side >= smallestSide && side <= largestSide; };
    if (stream.fail() || !stream.eof() || cross != 'x' || !fits(size.width) || !fits(size.height)) {
        throw CLI::ValidationError("--size", fmt::format("give WxH, each from {} to {}", smallestSide, largestSide));
    }
    return size;
}

std::string ParseServer(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        throw CLI::ValidationError("--server", "give an https address, or an http address on this machine");
    }
    return url;
}

void AddOptions(CLI::App& command, DeviceOptions& options) {
    command.set_version_flag("--version", std::string(AppVersionName()));
    command.add_option("--home", options.home, "Folder of the saved game (default: under XDG_DATA_HOME)")
        ->type_name("DIR");
    command
        .add_option_function<std::string>(
            "--size", [&options](const std::string& text) { options.screen = ParseSize(text); },
            "The device's upright screen, scaled to fit the monitor (default: 640x1136)")
        ->type_name("WxH");
    command
        .add_option_function<std::string>(
            "--server", [&options](const std::string& text) { options.serverUrl = ParseServer(text); },
            "Base of every server address (default: a back end inside the game)")
        ->type_name("URL");
#ifndef NDEBUG
    options.debugBuild = options.appDebug = true;
    command.add_flag("--development-run", options.developmentRun, "Behave as on a developer's desk, not on a device");
#endif
}

// Pictures are decoded on short-lived threads. Left to itself, the allocator gives each thread a heap and keeps a
// picture's worth of freed memory in every one.
void KeepHeapSmall() {
    constexpr int largeBlock = 4'000'000;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
}

// The game is laid out upright only, as it is on a phone; a landscape window would show it small between wide bars.
void RefuseLandscape(ScreenSize screen) {
    if (screen.width <= screen.height) return;
    throw std::runtime_error(
        fmt::format("--size {}x{} is wider than tall, and the game is played upright: try --size {}x{}", screen.width,
                    screen.height, screen.height, screen.width));
}

// Sets isStarted once the game runs, after which a failure is no longer one of the start.
void Play(DeviceOptions options, bool& isStarted) {
    RefuseLandscape(options.screen);
    options.home = options.home.empty() ? DefaultHomeFolder() : std::filesystem::absolute(options.home);
    const HomeLock lock(options.home);

    // Opening the window is the slowest step of the start, so the back end starts meanwhile.
    auto starting = std::async(std::launch::async, [&options] { return std::make_unique<App>(options); });
    Window window("ゴルヴェクスPrime", options.screen);
    const std::unique_ptr<App> app = starting.get();

    const Device device(options);
    Desktop::Install(std::make_unique<LinuxDesktop>());
    World world;
    App::Launch(world);
    isStarted = true;
    // Nobody sees the icon before the window shows something.
    RunMainLoop(window, world, [&window, &device] {
        window.SetIcon(Image::Decode(Files::Read(device.assetsPath() / "textures/app_icon.png")));
    });
}

}  // namespace

int main(int argc, char** argv) {
    DeviceOptions options;
    CLI::App command("Gorvex Prime, a climbing card game.", "gorvex");
    AddOptions(command, options);
    CLI11_PARSE(command, argc, argv);

    // A peer that hangs up is an error of that one transfer.
    std::signal(SIGPIPE, SIG_IGN);
    KeepHeapSmall();
    const ScreenSize screen = options.screen;
    bool isStarted = false;
    try {
        Play(std::move(options), isStarted);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gorvex: %s\n", error.what());
        // A landscape size is a mistake on the command line, made by somebody who reads standard error.
        if (!isStarted && screen.width <= screen.height) ShowStartRefusal(screen, RefusalMessageOf(error));
        return 1;
    }
}
