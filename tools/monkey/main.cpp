// gorvex-monkey: plays the whole game at random for as long as it is asked to, and reports what it found.
#include <chrono>
#include <cstdio>

#include "monkey/monkey.h"
#include "selfplay/command_line.h"
#include "support/device/heap_bytes.h"

// Exits with 0 after a run without faults, and with 1 after a fault or an exception that reached
// this function.
int main(int argc, char** argv) {
    using namespace gorvex::test;
    using Clock = std::chrono::steady_clock;

    MonkeyOptions options{.events = 1'000'000};
    int64_t progressEvery = 10'000;
    CLI::App app("Plays every screen of the game with random input and checks it after each event.", "gorvex-monkey");
    // The defaults are captured for the help text as they stand now, so they have to be set before
    // the options are added.
    app.add_option("--events", options.events, "How many events to play")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Picks the device and every event")->capture_default_str();
    app.add_option("--progress", progressEvery, "Events between two lines of progress; 0 for none")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--keep-going", options.keepsGoing, "After a fault, start the game afresh and play on");
    bool trace = false;
    app.add_flag("--trace", trace, "Print every event as it is played");
    if (const std::optional<int> status = gorvex::ParseArguments(app, argc, argv)) return *status;

    const Clock::time_point start = Clock::now();
    const auto elapsed = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    int64_t nextProgress = progressEvery;
    // Called when a walk home reaches the title, so progress comes at the first such moment past
    // the mark. With 10,000 between lines, a walk ending at event 10,240 prints and moves the mark
    // to 20,240.
    options.onHome = [&](const MonkeyReport& report) {
        if (progressEvery == 0 || report.events < nextProgress) return;
        nextProgress = report.events + progressEvery;
        // Shifting by 20 bits turns bytes into whole MiB, rounded down: 5,500,000 bytes show as 5.
        fmt::print("{} events in {:.0f} s, heap {} MiB, {} faults\n", report.events, elapsed(), HeapBytes() >> 20,
                   report.faults.size());
        std::fflush(stdout);
    };

    if (trace) options.onEvent = [](const std::string& event) { fmt::print("{}\n", event); };

    try {
        // The seed picks the device here and feeds the random draws in Monkey, so both follow from
        // the number printed at the end.
        GameDriver game(Monkey::DeviceFor(options.seed));
        const MonkeyReport report = Monkey(game, options).Run();
        fmt::print("seed {}, {:.0f} s\n{}", options.seed, elapsed(), Describe(report));
        game.TakeErrors();
        return report.faults.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        // Run turns exceptions from single events into faults; those from its first step or a
        // relaunch after a fault end up here.
        fmt::print(stderr, "gorvex-monkey: {}\n", error.what());
        return 1;
    }
}
