// Mosaic: rows of small stones follow the outlines, and level courses fill what is left.
#include "paintings/core/studio.h"
#include "paintings/techniques/pieces.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

constexpr double fineStone = 5.6;
constexpr double coarseStone = 9;
constexpr int followingRows = 3;

struct Stone {
    Vec centre;
    Vec axis;
    double size = 0;
};

// Where one shape meets another of a clearly different colour.
Field Outlines(const Stage& stage) {
    // A stone row needs both a seam and a colour step, sampled two pixels ahead and one behind.
    // Shapes of similar colour therefore share their stones.
    return Seams(ShapesOf(stage)).Map([&](int x, int y, float seam) -> float {
        const auto step = [&](Vec way) {
            return Difference(stage.picture.Nearest(Vec(x, y) + way * 2), stage.picture.Nearest(Vec(x, y) - way));
        };
        return seam > 0 && std::max(step({1, 0}), step({0, 1})) > 0.22;
    });
}

// Works in three passes that share `room`, the distance from each pixel to the rim of the nearest
// stone set so far. Rows along the outlines come first, level courses take the open ground, and
// small chips fill the remaining gaps, so the order of the passes decides which stones win.
std::vector<Stone> SetStones(const Stage& stage, Random& random) {
    Field distances = DistancesTo(Outlines(stage));
    const Field smooth = distances.Blurred(1);
    Field room(distances.width(), distances.height(), 1e3);
    std::vector<Stone> stones;
    const auto set = [&](int x, int y, double size, bool follows) {
        const Vec slope = SlopeAt(smooth, x, y);
        const Vec axis = follows && slope.length() > 0.05 ? slope.unit() : Vec(1, 0);
        stones.push_back({Vec(x, y) + random.InDisc(0.5), axis.Along(Polar(random.Spread(0.08))), size});
        for (int v = y - 9; v <= y + 9; ++v) {
            for (int u = x - 9; u <= x + 9; ++u) {
                if (room.Holds(u, v)) {
                    room(u, v) = std::min<float>(room(u, v), Vec(u - x, v - y).length() - size / 2);
                }
            }
        }
    };
    // `reach` is the outer rim of the rows laid so far. The first row, 5.6 wide, is centred 2.3
    // pixels from the outline and moves the rim to 5.1; the second, about 6.7 wide, is centred
    // near 8.5.
    double reach = -0.5;
    for (int row = 0; row < followingRows; ++row) {
        const double size = Mix(fineStone, coarseStone, row / double{followingRows});
        distances.Each([&](int x, int y, float distance) {
            if (std::abs(distance - reach - size / 2) < 0.75 && room(x, y) > size * 0.44) {
                set(x, y, size, true);
            }
        });
        reach += size;
    }
    distances.Each([&](int x, int y, float distance) {
        // Courses lie nine pixels apart, and the random share of room varies the gaps between
        // stones along them.
        if (distance > reach && y % Floor(coarseStone) == 4 && room(x, y) > coarseStone * random(0.4, 0.6)) {
            set(x, y, coarseStone, false);
        }
    });
    distances.Each([&](int x, int y, float distance) {
        if (room(x, y) > 2.1) {
            set(x, y, fineStone * 0.85, distance < reach);
        }
    });
    return stones;
}

// `glint` is how unevenly the stones catch the light: little for marble, much for glass and gold.
void Mosaic(Stage& stage, const Instruction& line, Random& random) {
    // For each pixel, the distances to its two nearest stones in units of each stone's side, with
    // the size and colour of the nearest. `nearest` never exceeds `second`.
    struct Bed {
        float nearest = 9;
        float second = 9;
        float size = 1;
        Colour colour;
    };
    const double glint = line.Number("glint", 0.1);
    Grid<Bed> beds(stage.picture.width(), stage.picture.height());
    for (const Stone& stone : SetStones(stage, random)) {
        const Colour sample = stage.picture.Sample(stone.centre);
        const bool golden = sample.r > 0.7 && sample.g > 0.5 && sample.r - sample.b > 0.35;
        const Colour colour = random.Vary(sample, 0.035) * (1.13 + random.Spread(glint * (golden ? 1.8 : 1)));
        for (int y = Floor(stone.centre.y - stone.size); y <= stone.centre.y + stone.size; ++y) {
            for (int x = Floor(stone.centre.x - stone.size); x <= stone.centre.x + stone.size; ++x) {
                if (!beds.Holds(x, y)) {
                    continue;
                }
                const Vec offset = Vec(x, y) - stone.centre;
                // Taking the larger of the two offsets along the stone's own axes makes the
                // distance square, so 0.5 marks the stone's edge whatever its size or tilt.
                const float away =
                    std::max(std::abs(offset.Dot(stone.axis)), std::abs(offset.Dot(stone.axis.across()))) / stone.size;
                Bed& bed = beds(x, y);
                bed = away < bed.nearest ? Bed{away, bed.nearest, static_cast<float>(stone.size), colour}
                                         : Bed{bed.nearest, std::min(bed.second, away), bed.size, bed.colour};
            }
        }
    }
    // A face ends where a second stone is equally near, or at 0.72 of its side. For size 9,
    // distances of 0.40 and 0.60 give 1.8, a full face, while 0.49 and 0.51 give 0.18, almost pure
    // grout. Pixels that no stone reached come out negative and are grout too.
    const Field faces = beds.Map([](int, int, const Bed& bed) -> float {
        return Smooth(0.1, 1.7, std::min<double>(bed.second - bed.nearest, (0.72 - bed.nearest) * 2) * bed.size);
    });
    const Colour grout = line.Tint("grout", "4a4038");
    stage.picture.Each([&](int x, int y, Colour& colour) {
        // Eyes and other small things are made of chips that keep more of the drawing.
        const Colour stone = Mix(beds(x, y).colour, colour, 0.4 * Smooth(0.6, 1, stage.marks(x, y).detail));
        colour = Mix(Mix(grout, stone * 0.5, 0.5), stone * (1 + 0.04 * Tooth(x, y)), faces(x, y));
    });
    // The faces double as a height map, which raises the stones above the grout.
    Emboss(stage.picture, faces, 0.3);
    Grade(stage.picture, 0.2, 1.1);
}

const Technique mosaic("mosaic", {.flat = true, .outline = 0.9, .ink = Hex(0x30201c), .mottle = 0.3}, Mosaic,
                       {"techniques/pieces.cpp", "techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
