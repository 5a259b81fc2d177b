// The memory of the collection screen while it pages through every set of both modes, lap after lap, against the
// game's own back end. Whatever a page loads, the next page change must give back, so the laps end level.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/app.h"
#include "menus/collection/collection.h"
#include "platform/core/device.h"
#include "platform/net/transfer.h"
#include "platform/scene/world.h"
#include "storage/prefs_value.h"

namespace gorvex {
namespace {

constexpr int laps = 10;
constexpr double frame = 1.0 / 30;
// Settle gives up after 3600 steps of 1/30 second, which is 120 seconds of the world's time,
// however fast the steps really run.
constexpr int patientFrames = 30 * 120;
// The screen is loaded again behind its transition.
constexpr double changeSeconds = 1.5;

// Linux reports VmRSS in kB with padding in front and the unit behind. std::stod skips the one and
// stops at the other, so "VmRSS:  204800 kB" gives 204800 / 1024 = 200. Without such a line the
// result is 0.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// As the game itself sets its heap up.
void KeepHeapSmall() {
    // Blocks of 4 MB and more get mappings of their own, which go back to the system as soon as
    // they are freed. Otherwise freed pictures could stay in the heap and look like growth from
    // lap to lap.
    constexpr int largeBlock = 4'000'000;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
}

class Gallery {
public:
    explicit Gallery(World& world) : world_(world) {}

    // Looks the screen up on each call, because a change of mode loads it again and a kept
    // reference would point to the old one.
    Collection& screen() {
        const auto found = world_.root().GetInChildren<Collection>();
        if (!found) throw std::runtime_error("the collection is not on the screen");
        return *found;
    }
    void Settle() {
        for (int i = 0; i < patientFrames; ++i) {
            const auto found = world_.root().GetInChildren<Collection>();
            if (found && found->isIdle()) return;
            Step();
        }
        throw std::runtime_error("the collection did not settle");
    }
    void Run(double seconds) {
        for (double run = 0; run < seconds; run += frame) Step();
    }
    void Step() {
        // The world's time runs ahead of the real clock, so transfers are waited for before each
        // step. Otherwise Settle could use up its frames while a load is still under way.
        Transfer::AwaitAll(std::chrono::seconds(10));
        world_.Step(frame);
    }

private:
    World& world_;
};

void GalleryPaging(benchmark::State& state) {
    KeepHeapSmall();
    const auto home = std::filesystem::temp_directory_path() / ("gorvex-bench-" + std::to_string(getpid()));
    DeviceOptions options{.home = home, .syncFiles = false};
    {
        // This scope ends before the home directory is removed, so that the world, the device and
        // the app are gone by then.
        App app(options);
        const Device device(options);
        World world;
        App::Launch(world);
        // The first visit's explanation has been read.
        PrefsValueBool{"9EqdnxohcOcVVC01", false}.SetValue(true);
        for (auto& set : CollectionManager::instance().itemSetList) set.hasData = set.isOpen = true;

        Gallery gallery(world);
        world.LoadScreen("Collection");
        gallery.Settle();
        double first = 0;
        double second = 0;
        double highest = 0;
        int pages = 0;
        for ([[maybe_unused]] auto lap : state) {
            for (const auto mode : {Collection::Mode::Normal, Collection::Mode::Limited}) {
                // The mode outlasts a lap: one that ends in Limited makes the next begin with a
                // change back to Normal.
                if (Collection::mode() != mode) {
                    gallery.screen().OnButtonChange();
                    // The old screen may still be there and idle just after the button, and Settle
                    // would return at once. Running through the transition first makes it wait for
                    // the new screen.
                    gallery.Run(changeSeconds);
                    gallery.Settle();
                }
                const size_t count = gallery.screen().itemSetList().size();
                for (size_t page = 0; page < count; ++page, ++pages) {
                    gallery.screen().OnButtonMoveR();
                    gallery.Settle();
                    highest = std::max(highest, ResidentMegabytes());
                }
            }
            // Zero stands for "not yet measured". The first lap also pays for what is loaded once
            // and kept, so the second is the fairer base to compare the last with.
            if (first == 0) {
                first = ResidentMegabytes();
            } else if (second == 0) {
                second = ResidentMegabytes();
            }
        }
        state.counters["pages"] = pages;
        state.counters["first_lap_MB"] = first;
        state.counters["second_lap_MB"] = second;
        state.counters["last_lap_MB"] = ResidentMegabytes();
        state.counters["highest_MB"] = highest;
    }
    std::filesystem::remove_all(home);
}

// The count is fixed because the library would otherwise choose it by running time, and with a
// single lap second_lap_MB would stay 0.
BENCHMARK(GalleryPaging)->Iterations(laps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gorvex
