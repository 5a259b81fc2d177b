// Cubism: the picture is cut into facets, and each is shifted, tinted and shaded on its own.
#include "paintings/core/studio.h"
#include "paintings/techniques/brush.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// A straight cut through `at`, or with a radius a round one about it.
struct Cut {
    Vec at;
    Vec normal;
    double radius = 0;

    double Side(Vec point) const { return radius > 0 ? (point - at).length() - radius : (point - at).Dot(normal); }
};

std::vector<Cut> Cuts(Vec size, int count, Random& random) {
    const double slant = random(0.45, 0.75);
    const double angles[] = {0.06, slant, -slant, pi / 2 - 0.1, slant + pi / 2, -0.2};
    std::vector<Cut> cuts;
    for (int i = 0; i < count; ++i) {
        const Vec at = size * Vec(Mix(0.08, 0.92, Fraction(i * 0.618 + random(0, 0.1))), random(0.08, 0.92));
        cuts.push_back({at, Polar(angles[i % 6] + random.Spread(0.14)), i % 7 == 6 ? random(110, 260) : 0});
    }
    return cuts;
}

// `cuts` lines part the facets, which slip by up to `shift` pixels and take the share `tint` of a colour from `c`.
void Cubist(Stage& stage, const Instruction& line, Random& random) {
    const Picture whole = stage.picture;
    const Grid<Mark> marks = stage.marks;
    const std::vector<Cut> cuts = Cuts({whole.width(), whole.height()}, Floor(line.Number("cuts", 20)), random);
    const Ramp palette = line.Colours("c", "c89850,607888,e8dcc0,885838");
    const double shift = line.Number("shift", 9);
    const double tint = line.Number("tint", 0.3);
    Field strokes(whole.width(), whole.height());
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const Vec at(x, y);
        int facet = 0;
        double light = 0;
        for (int i = 0; i < std::ssize(cuts); ++i) {
            const double side = cuts[i].Side(at) * (i % 2 * 2 - 1);
            facet ^= side > 0 ? Floor(Hash(i, 7) * 1e6) : 0;
            if (std::abs(side) < 70) {
                // An edge is stressed along part of its length and melts away elsewhere.
                const double stress = Smooth(-0.35, 0.35, Noise(at / 210 + Vec(i * 7.3, 0)));
                light += Square(1 - std::abs(side) / 70) * stress * (side > 0 ? -0.5 : 0.3);
                strokes(x, y) = std::max<float>(strokes(x, y), Smooth(1.7, 0.5, std::abs(side)) * Square(stress));
            }
        }
        const Vec source = at + Vec(Hash(facet, 1) - 0.5, Hash(facet, 2) - 0.5) * (2 * shift);
        stage.marks(x, y) = marks.Nearest(source);
        stage.marks(x, y).flow = Hash(facet, 3) * pi;
        const double share = tint * Hash(facet, 4) * 2 * (1 - 0.72 * Smooth(0.5, 0.9, stage.marks(x, y).detail));
        colour = Mix(whole.Sample(source), palette[Floor(Hash(facet, 5) * 60)], Clamp(share));
        colour = light > 0 ? Mix(colour * (1 + light * 0.6), Hex(0xfff4dc), light * 0.4)
                           : Mix(colour, colour * colour * 0.55, Clamp(-light));
    });
    Easel easel(stage);
    easel.Cover({.radius = 4.5, .length = 3, .variety = 0.07}, random);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        colour = Mix(colour, easel.canvas(x, y), 0.45 * Smooth(0.45, 0.15, Difference(colour, easel.canvas(x, y))));
        colour = Mix(colour, stage.manner.ink, strokes(x, y) * 0.6) * (1 + 0.025 * Weave(x, y));
    });
    Emboss(stage.picture, easel.thickness, 0.14);
    Grade(stage.picture, 0.2, 1.05);
}

const Technique cubist("cubist", {.flat = true, .outline = 1, .ink = Hex(0x241c1c), .mottle = 0.2}, Cubist,
                       {"techniques/brush.cpp", "techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
