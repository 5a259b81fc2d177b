// What a busy frame costs before the renderer gets it: the updates, the draw list, and the check for changes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/device.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite.h"

namespace gorvex {
namespace {

// 40 rows of 25 make the thousand sprites.
constexpr int groups = 40;
constexpr int spritesPerGroup = 25;
constexpr int depths = 5;

// Turns 90 degrees a second, so 1.5 degrees in a step of 1/60 second. That is enough to make each
// frame's draw list differ from the last.
class Spinner : public Component {
    void Update() override { node().SetLocalAngle(node().localAngles().z + 90 * Time::deltaTime()); }
};

void AddSprites(Node& root, bool moving) {
    const Vec2 size{100, 140};
    // All sprites share one atlas made in memory, so the benchmark needs no picture files.
    const auto atlas = std::make_shared<Atlas>(
        "cards", Texture::FromImage(Image::Blank(1, 1)),
        std::vector<AtlasSprite>{{.name = "card", .size = size, .uv = {.max = {1, 1}}, .trim = {.max = size}}});
    for (int row = 0; row < groups; ++row) {
        Node& group = root.AddChild("Row", Vec2{0, 25 * row - 500});
        for (int column = 0; column < spritesPerGroup; ++column) {
            Sprite& sprite = group.AddChild("Card", Vec2{24 * column - 300, 0}).Add<Sprite>();
            sprite.SetAtlas(atlas);
            sprite.SetSpriteName("card");
            sprite.FitNaturalSize();
            // The cards are 100 wide but only 24 apart, so neighbours overlap. Their depths run 0
            // to 4 and start again, column 7 getting 2, so drawing order differs from the order of
            // creation.
            sprite.depth = column % depths;
            if (moving) sprite.node().Add<Spinner>();
        }
    }
}

void FrameOfThousandSprites(benchmark::State& state, bool moving) {
    const auto home = std::filesystem::temp_directory_path() / ("gorvex-bench-" + std::to_string(getpid()));
    const Device device({.home = home});
    World world;
    AddSprites(world.root(), moving);
    DrawList next, shown;
    for ([[maybe_unused]] auto frame : state) {
        world.Step(1.0 / 60);
        world.Draw(next);
        // After the swap "shown" holds the newest list and "next" the old one, which the next Draw
        // fills again. Unchanged frames leave both in place.
        if (next != shown) std::swap(next, shown);
    }
    std::filesystem::remove_all(home);
}

BENCHMARK_CAPTURE(FrameOfThousandSprites, moving, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameOfThousandSprites, still, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gorvex
