// The game's own work in the frames of a match that the computer plays under random rules: the updates, the engine, the
// draw list and the check for changes. Each frame is timed on the thread's clock. The frames in which a popup starts to
// load its pictures, or shows them, are also kept apart: a popup must not make the table stutter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/wiring.h"
#include "match/control/game_control.h"
#include "match/control/game_control_debug.h"
#include "match/match_layout.h"
#include "platform/core/device.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr int frames = 60 * 60 * 20;

double ThreadMicroseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
}

void MatchFrame(benchmark::State& state, void (*layout)(Node&)) {
    const auto home = std::filesystem::temp_directory_path() / ("gorvex-bench-" + std::to_string(getpid()));
    std::vector<double> times;
    double popupWorst = 0;
    int popupLoads = 0;
    {
        const Device device({.home = home, .debugBuild = true, .developmentRun = true, .syncFiles = false});
        World world;
        WireLayers();
        world.root().Instantiate("Match", [layout](Node& root) {
            layout(root);
            root.Get<GameControlDebug>()->agingTest = true;
        });

        DrawList next, shown;
        Ref<PopupView> popup;
        const Atlas* atlasBefore = nullptr;
        bool playingBefore = false;
        for ([[maybe_unused]] auto frame : state) {
            const double start = ThreadMicroseconds();
            world.Step(1.0 / 60);
            world.Draw(next);
            if (next != shown) std::swap(next, shown);
            const double time = ThreadMicroseconds() - start;
            times.push_back(time);

            if (!popup) {
                if (const auto control = world.root().GetInChildren<GameControl>()) popup = control->table.popup;
                if (!popup) continue;
            }
            const Atlas* atlas = popup->atlasAnime->Atlas().get();
            const bool isLoad = (atlas && atlas != atlasBefore) || (popup->isPlaying() && !playingBefore);
            atlasBefore = atlas;
            playingBefore = popup->isPlaying();
            if (!isLoad || times.size() == 1) continue;
            ++popupLoads;
            popupWorst = std::max(popupWorst, time);
        }
    }
    std::filesystem::remove_all(home);

    // The first frame sets the screen up, behind the cover of the transition.
    times.erase(times.begin());
    std::ranges::sort(times);
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["worst_us"] = times.back();
    state.counters["popup_loads"] = popupLoads;
    state.counters["popup_worst_us"] = popupWorst;
}

BENCHMARK_CAPTURE(MatchFrame, prime, GamePrimeLayout)->Iterations(frames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MatchFrame, duo, GameDuoLayout)->Iterations(frames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gorvex
