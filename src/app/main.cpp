// gorvex: the game. Its options only say which device it is.
#include <cstdio>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/screens.h"
#include "app/start_refusal.h"
#include "app/windowed.h"

namespace {

using namespace gorvex;

constexpr int smallestSide = 240;
constexpr int largestSide = 4096;

// Reads a number, one character and a number. The end of the text must follow directly, so
// "640x1136" passes and "640x1136px" does not; "200x400" fails because 200 is below the smallest
// side.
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
    // A build with NDEBUG does not know the option below, and refuses it as an unknown argument.
    options.debugBuild = options.appDebug = true;
    command.add_flag("--development-run", options.developmentRun, "Behave as on a developer's desk, not on a device");
#endif
}

// isStarted is passed by reference, not returned, because main needs its value when this function
// throws.
void Play(DeviceOptions options, bool& isStarted) {
    // The game is laid out upright only, as it is on a phone or a tablet.
    if (const auto refusal = RefusalOfSize(options.screen)) throw std::runtime_error(*refusal);
    PlayInWindow(std::move(options), firstScreen, isStarted);
}

}  // namespace

int main(int argc, char** argv) {
    DeviceOptions options;
    CLI::App command("Gorvex Prime, a climbing card game.", "gorvex");
    AddOptions(command, options);
    // Returns from main at this point for --help, --version and refused values, before the process
    // is prepared or a window opened.
    CLI11_PARSE(command, argc, argv);

    PrepareProcess();
    // Copied before options is moved away, since the handler below still needs the size.
    const ScreenSize screen = options.screen;
    bool isStarted = false;
    try {
        Play(std::move(options), isStarted);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gorvex: %s\n", error.what());
        // A refused size is a mistake on the command line, made by somebody who reads standard error.
        if (!isStarted && !RefusalOfSize(screen)) ShowStartRefusal(screen, RefusalMessageOf(error));
        return 1;
    }
}
