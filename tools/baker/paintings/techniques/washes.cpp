// Thin colour on paper and raw canvas: watercolour and stained fields.
#include "paintings/core/studio.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

constexpr Colour paper = Hex(0xfcf7ea);

// More pigment deepens a colour towards its own hue, not towards black.
Colour Concentrated(Colour colour, double density) {
    // A density of 1 changes nothing and 2 squares the colour, so 0.5 becomes 0.25. Black and
    // white stay put. Channels must lie within 0 to 1, hence the clamps at the calls.
    return colour - (colour - colour * colour) * (density - 1);
}

// Melts small differences into even washes and keeps the edges between them.
Picture Pooled(const Picture& picture, const Grid<Mark>& marks) {
    const Picture means = picture.Blurred(1);
    const Field unrest =
        picture.Map([&](int x, int y, Colour colour) -> float { return Difference(colour, means(x, y)); }).Blurred(1);
    return picture.Map([&](int x, int y, Colour colour) {
        Vec calmest(x, y);
        // Four places about 3 pixels away, a quarter turn apart. Near an edge the calmest lies off
        // it on one side, so its mean is not mixed across the edge. On a tie the pixel keeps its
        // own place.
        for (const Vec step : {Vec(3, 1), Vec(-1, 3), Vec(-3, -1), Vec(1, -3)}) {
            if (unrest.Nearest(Vec(x, y) + step) < unrest.Nearest(calmest)) {
                calmest = Vec(x, y) + step;
            }
        }
        // Detail above 0.5 brings back up to 85 percent of the unsmoothed colour.
        return Mix(means.Nearest(calmest), colour, Smooth(0.5, 1, marks(x, y).detail) * 0.85);
    });
}

void Watercolour(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 0.4);
    // The washes, the wet copy and the surroundings are made before stage.picture is overwritten.
    const Picture washes = Wobbled(Pooled(stage.picture, stage.marks), 1.7, 11);
    const Picture wet = Wobbled(washes.Blurred(5), 16, 30);
    const Picture around = washes.Blurred(2);
    const Vec seed = random.InDisc(30);
    const double margin = line.Number("margin", 20);
    stage.picture.Each([&](int x, int y, Colour& result) {
        const Vec at = Vec(x, y) / 130 + seed;
        const double tooth = Tooth(x, y);
        const double cloud = Fractal(at, 5);
        // Where this is high the blurred, displaced copy shows. Full detail cuts it to a quarter.
        const double running = Smooth(0.05, 0.5, Noise(at * 0.8 + Vec(7, 3))) * (1 - 0.75 * stage.marks(x, y).detail);
        Colour colour = Mix(washes(x, y), wet(x, y), running);
        colour = Mix(colour, white, 0.13).Saturated(1.22).HueTurned(0.17 * Noise(at * 1.6));

        // Tones dry as separate glazes, each with a dark tide line at its edge.
        const double glaze = Fraction(colour.luma() * 6 + cloud * 0.9 + tooth * 0.03);
        // Grows from -0.15 to about 0.13 across a glaze, then drops to 0 between 0.93 and 1, which
        // softens the jump to the next one. Running paint leaves no line.
        const double tide = (glaze - 0.5) * 0.3 * (1 - running) * Smooth(1, 0.93, glaze);
        // Positive where the surroundings are lighter, so pigment gathers on the dark side of an
        // edge.
        const double rim = Clamp((around(x, y).luma() - washes(x, y).luma()) * 5, -0.25, 0.7);
        // The margin is scaled by noise, which leaves a ragged edge to the paint.
        const double border = std::min({x, y, washes.width() - x, washes.height() - y}) -
                              margin * (1 + 0.9 * Fractal(at * 1.5 + Vec(3, 3), 5)) + tooth * 3;
        colour = Concentrated(Colour(Clamp(colour.r), Clamp(colour.g), Clamp(colour.b)),
                              1 + cloud * 0.42 + tide + rim + tooth * 0.13 + 0.5 * Smooth(7, 0, border));
        // Beyond the border the colour is white, so the product is bare paper. The difference of
        // two neighbouring heights lights the paper's grain.
        result = Mix(white, colour, Smooth(0, 1.5, border)) * paper * (1 + 0.014 * (tooth - Tooth(x + 1, y + 1)));
    });
}

void StainedCanvas(Stage& stage, const Instruction&, Random&) {
    stage.picture.Each([](int x, int y, Colour& colour) {
        // Streaks are 18 times longer down the canvas than across. The weave counts here as thirst
        // for pigment and again below as light on the threads.
        const double soak = 1 + 0.1 * Weave(x, y) + 0.1 * Fractal({x / 5.0, y / 90.0}, 2);
        colour = Concentrated(Colour(Clamp(colour.r), Clamp(colour.g), Clamp(colour.b)), soak) * Hex(0xf8f0de) *
                 (1 + 0.016 * Weave(x, y));
    });
}

const Technique watercolour("watercolour", {.outline = 0.3, .ink = Hex(0x504038).Faded(0.55), .mottle = 0.35},
                            Watercolour, {"techniques/surface.cpp"});
const Technique colourField("colour-field", {}, StainedCanvas, {"techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
