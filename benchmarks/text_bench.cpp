// The frames in which the title's message window opens on news from the server. However long the news, no frame may
// stall the screen: each frame of the first second, the opening one included, is timed on the thread's clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/wiring.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/screen_layout.h"
#include "platform/core/device.h"
#include "platform/core/text.h"
#include "platform/scene/world.h"

namespace gorvex {
namespace {

constexpr int frames = 60;

double ThreadMicroseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
}

// News as the server writes it: sentences of Japanese and digits, broken into lines now and then.
std::string News(size_t characters) {
    const std::u32string sentence = U"本日より期間限定コレクション第12弾を公開しました。";
    std::u32string text;
    for (size_t i = 0; text.size() < characters; ++i) {
        text += sentence;
        if (i % 4 == 3) text += U'\n';
    }
    text.resize(characters);
    return Text::FromCodePoints(text);
}

void MessageWindow(benchmark::State& state) {
    const std::string message = News(static_cast<size_t>(state.range(0)));
    const auto home = std::filesystem::temp_directory_path() / ("gorvex-bench-" + std::to_string(getpid()));
    double worst = 0;
    double total = 0;
    int shown = 0;
    {
        const Device device({.home = home, .syncFiles = false});
        World world;
        WireLayers();
        world.AddScreen("Title", [](Node& root) { ui::Screen(root, {.background = "bg_velvet"}); });
        world.LoadScreen("Title");
        DrawList list;
        world.Step(1.0 / 60);
        world.Draw(list);
        for ([[maybe_unused]] auto window : state) {
            for (int frame = 0; frame < frames; ++frame) {
                const double start = ThreadMicroseconds();
                // The title opens the window inside a frame of its own.
                if (frame == 0) DialogCommon::Create(message, true);
                world.Step(1.0 / 60);
                world.Draw(list);
                const double time = ThreadMicroseconds() - start;
                worst = std::max(worst, time);
                total += time;
                ++shown;
            }
        }
    }
    std::filesystem::remove_all(home);
    state.counters["worst_frame_us"] = worst;
    state.counters["mean_frame_us"] = total / shown;
}

BENCHMARK(MessageWindow)->Arg(200)->Arg(25'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gorvex
