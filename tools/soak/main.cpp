// gorvex-soak: runs the random-play checker for as long as it is asked to.
#include <unistd.h>

#include <filesystem>

#include "platform/core/device.h"
#include "selfplay/command_line.h"
#include "selfplay/random_play_checker.h"

int main(int argc, char** argv) {
    int64_t rounds = 1'000'000;
    uint64_t seed = 0;
    CLI::App app("Checks the engine over games of random rules, seats and styles.", "gorvex-soak");
    app.add_option("--rounds", rounds, "How many rounds to play")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "The seed of the first game")->capture_default_str();
    // An empty result means carry on; any status, 0 included, ends the program before a folder is
    // made.
    if (const std::optional<int> status = gorvex::ParseArguments(app, argc, argv)) return *status;

    // The error log needs a home.
    std::string home = std::filesystem::temp_directory_path() / "gorvex-soak-XXXXXX";
    // Replaces the X's in place, so from here on home holds the real folder name.
    if (!mkdtemp(home.data())) {
        std::perror("gorvex-soak");
        return 1;
    }

    int status = 0;
    try {
        // Lives inside the try block so that it outlasts the check, yet is destroyed before its
        // home folder is removed, whether the check returns or throws.
        const gorvex::Device device({.home = home});
        const gorvex::RandomPlayReport report = gorvex::CheckRandomPlay(seed, rounds);
        fmt::print("{} rounds, {} decisions, {} kinds of event, no breach\n", report.rounds, report.decisions,
                   report.eventsSeen.size());
    } catch (const std::exception& error) {
        // A breach arrives here as an exception; the exit status becomes 1 and the cleanup below
        // still runs.
        fmt::print(stderr, "gorvex-soak: {}\n", error.what());
        status = 1;
    }
    std::filesystem::remove_all(home);
    return status;
}
