// Dots of pure colour that mix in the eye.
#include "paintings/core/studio.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// One of the pigments whose mean is the colour: its neighbours on the wheel, a tint, and now and then its opposite.
Colour Divide(Colour colour, double boldness, Random& random) {
    // One draw picks the band, so the limits below are cumulative and must stay in rising order.
    // With a boldness of 1 the shares are 5, 11, 8 and 76 percent; with 0.5 the last grows to 88.
    const double pick = random();
    const double light = colour.luma();
    if (pick < 0.05 * boldness) {
        return Mix(colour.HueTurned(random.Chance(0.5) ? 0.9 : -0.9).Saturated(0.7), white, 0.15);
    }
    if (pick < 0.16 * boldness) {
        return Mix(colour, light < 0.5 ? Hex(0x3838b0) : Hex(0xfff0c0), 0.45);
    }
    if (pick < 0.24 * boldness) {
        return Mix(colour, light < 0.5 ? Hex(0xc05880) : Hex(0xa0b8f8), 0.3);
    }
    const Colour turned = colour.HueTurned(random.Spread(0.3 * boldness)).Saturated(1.08);
    return turned + white * random.Spread(0.07 * boldness);
}

void Stipple(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 0.6);
    Grade(stage.picture, 0.1, 1.12);
    // Copies, because the dabs go onto stage.picture. Without them later dots would take their
    // colour from earlier ones.
    const Picture subject = stage.picture;
    const Picture broad = subject.Blurred(3);
    const Grid<Mark> marks = stage.marks;
    // This paler ground is what shows between the dots.
    stage.picture.Each([](int, int, Colour& colour) { colour = Mix(colour, Hex(0xf4ead4), 0.22); });
    stage.pose = {.axisX = {1, 0}, .axisY = {0, 1}};
    const auto cover = [&](double pitch, bool edgesOnly) {
        const int columns = Floor(subject.width() / pitch) + 2;
        // Rows lie 0.87 of the pitch apart, about half the root of 3, as in a lattice of equal
        // triangles. The spare rows and columns cover the far edges.
        const int count = columns * (Floor(subject.height() / (pitch * 0.87)) + 2);
        // The stride reaches each cell once as long as count is no multiple of the prime 100003.
        // The product is taken in long long because it would overflow an int from i = 21475 on.
        for (int i = 0; i < count; ++i) {
            // A stride through the lattice, so that the dots do not overlap like scales.
            const int cell = static_cast<int>(i * 100003LL % count);
            // Odd rows shift by half a pitch: with 10 columns, cell 13 is column 3 of row 1 and
            // lands at (3.5, 0.87) times the pitch, before the scatter.
            const Vec at = Vec(cell % columns + cell / columns % 2 * 0.5, cell / columns * 0.87) * pitch +
                           random.InDisc(pitch * 0.36);
            const Colour colour = subject.Nearest(at);
            const double contrast = Difference(colour, broad.Nearest(at)) * (0.3 + marks.Nearest(at).detail);
            // Between 0.09 and 0.2 both passes lay dots, so the large and the small ones blend.
            // Above 0.2 only the small ones remain.
            if (edgesOnly ? contrast < 0.09 : contrast > 0.2) {
                continue;
            }
            const double radius = pitch * random(0.44, 0.6);
            stage.Dab(at, {radius * 1.15, radius * 0.9}, marks.Nearest(at).flow,
                      Divide(colour, edgesOnly ? 0.5 : 1, random).Faded(0.95));
        }
    };
    cover(line.Number("dot", 6.6), false);
    // Comes second so that the finer dots, 3.4 pixels apart by default, lie on top of the large
    // ones.
    cover(line.Number("dot", 6.6) * 0.52, true);
    stage.picture.Each([](int x, int y, Colour& colour) { colour = colour * (1 + 0.02 * Weave(x, y)); });
}

const Technique pointillist("pointillist", {}, Stipple, {"techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
