// Pastel: a rubbed ground, then hatching that catches only on the tooth of a tinted paper.
#include "paintings/core/studio.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// The width and length are half measures in pixels, counted from the middle of a stroke. A width
// of 0 would divide by zero in Hatch, so set it whenever strokes is above 0.
struct Chalk {
    int strokes = 0;
    double width = 0;
    double length = 0;
    double variety = 0;
};

// Colours are read from stage.picture and written to the sheet, so strokes never pick up chalk
// laid before them. The stroke count is fixed, so a larger sheet is covered more thinly.
void Hatch(Picture& sheet, const Stage& stage, const Field& tooth, const Chalk& chalk, Random& random) {
    for (int i = 0; i < chalk.strokes; ++i) {
        const Vec middle(random() * sheet.width(), random() * sheet.height());
        const Mark& mark = stage.marks.Nearest(middle);
        const Colour subject = stage.picture.Nearest(middle);
        const Colour colour = random.Vary(subject, chalk.variety).HueTurned(random.Spread(chalk.variety * 4)) * 1.04;
        const Vec heading = Polar((mark.water > 0.5 ? 0 : -0.75 + Noise(middle / 170) * 0.6) + random.Spread(0.13));
        const double reach = chalk.length * random(0.5, 1.2) * (1 - 0.5 * mark.detail);
        const double bow = random.Spread(3);
        for (double along = -reach; along < reach; along += 0.9) {
            // Full in the middle and 0 at both ends, for example 0.75 halfway out. It also scales
            // the bow, which bends the middle and leaves the ends in place.
            const double pressure = 1 - Square(along / reach);
            for (double across = -chalk.width; across <= chalk.width; across += 0.9) {
                const Vec at = middle + Vec(along, across + bow * pressure).Along(heading);
                const int x = Floor(at.x);
                const int y = Floor(at.y);
                // Skips single pixels and does not end the stroke, so the chalk can resume beyond
                // an object of another colour.
                if (sheet.Holds(x, y) && Difference(stage.picture(x, y), subject) < 0.4) {
                    // On level tooth the middle of a stroke gives 0.85, which lays 64 percent
                    // chalk. At its side the sum is -0.15, so chalk catches there only where the
                    // tooth is above 0.25.
                    const double bite = pressure * (1.1 - Square(across / chalk.width)) + tooth(x, y) * 0.6 - 0.25;
                    sheet(x, y) = Mix(sheet(x, y), colour, Clamp(bite) * 0.75);
                }
            }
        }
    }
}

void Pastel(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 0.5);
    stage.picture.Each([](int, int, Colour& colour) { colour = Screen(colour.Saturated(1.18), Hex(0x1c1428)); });
    // Made once and shared, so that the hatching, the bare paper and the final grain agree on
    // where the hollows are.
    const Field tooth = stage.picture.Map([](int x, int y, Colour) -> float {
        return Noise(Vec(x, y).Along({0.45, 0.2})) * 0.7 + (Hash(x, y) - 0.5) * 0.7;
    });
    Picture sheet = stage.picture.Blurred(2);
    Hatch(sheet, stage, tooth, {.strokes = 2600, .width = 4, .length = 38, .variety = 0.05}, random);
    Hatch(sheet, stage, tooth, {.strokes = 7000, .width = 1.4, .length = 26, .variety = 0.085}, random);
    const Colour paper = line.Tint("paper", "c8b8a8");
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const double redrawn = Smooth(0.3, 1, stage.marks(x, y).detail) * Clamp(0.62 + tooth(x, y) * 0.5);
        const double border = std::min({x, y, sheet.width() - x, sheet.height() - y}) +
                              9 * Noise(Vec(x, y).Along({0.73, 0.68}) * Vec(0.02, 0.22));
        // Within 22 pixels of the wavering border up to 1.5 is added. At the border itself level
        // tooth reaches 1.5, past the upper limit of 1.2, and shows 85 percent paper; further in,
        // only hollows deeper than 0.3 do.
        const double bare = Smooth(0.3, 1.2, -tooth(x, y) + Smooth(22, 0, border) * 1.5);
        colour = Mix(Mix(sheet(x, y), colour, redrawn), paper, bare * 0.85) * (1 + tooth(x, y) * 0.025);
    });
}

const Technique pastel("pastel", {}, Pastel, {"techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
