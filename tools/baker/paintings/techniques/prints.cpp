// The flat manners of Japan: the woodblock print and the gilded screen.
#include "paintings/core/studio.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

void Woodblock(Stage& stage, const Instruction&, Random& random) {
    constexpr int margin = 13;
    constexpr Colour paper = Hex(0xf6ebd2);
    SpillLight(stage, 0.35);
    // Shifts the noise, so that the grain depends on the random source and not just on the
    // position.
    const Vec seed = random.InDisc(30);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const Vec at(x, y);
        // The pattern changes quickly down the sheet and slowly across it, which gives long level
        // lines. The inner noise bends them as the grain of a plank bends.
        const double rings = Noise({at.y / 4.5 + 9 * Noise(at * Vec(0.0022, 0.006) + seed), at.x / 300});
        const double rubbed = 0.045 * rings + 0.05 * Tooth(x, y) + 0.05 * Noise(at / 50 + seed);
        // The lower limit is below 0 on purpose of the mix: a small negative weight pushes the
        // colour slightly away from the paper instead of towards it.
        colour = Mix(colour, paper, Clamp(0.04 + rubbed, -0.05, 1)) * Mix(white, paper, 0.45);
        const double border = std::min({x, y, stage.picture.width() - 1 - x, stage.picture.height() - 1 - y}) - margin +
                              0.5 * Noise(at / 20);
        // From the edge inwards this gives paper, then ink, then the picture. The ink is half in
        // at -1.7 and half out at 0.5, a line of about 2.2 pixels.
        colour = Mix(Mix(paper, stage.manner.ink, Smooth(-2.2, -1.2, border)), colour, Smooth(0, 1, border));
        colour = colour * (1 + 0.016 * Noise(at.Along({0.5, 0.3}) * Vec(1, 0.15)));
    });
}

// Mineral colour over metal leaf, on `panels` hinged leaves that take the light by turns.
void FoldingScreen(Stage& stage, const Instruction& line, Random&) {
    const int width = stage.picture.width();
    const int height = stage.picture.height();
    // Must be at least 1, as the hinge test below takes a remainder by its whole part. A square
    // picture gets 2.
    const double panels = line.Number("panels", width > height ? 4 : 2);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const double place = x * panels / width;
        // Rises across even leaves and falls across odd ones, so the shade meets at each hinge.
        // With 4 leaves on 800 pixels, x = 300 is place 1.5, halfway down the second leaf.
        const double turned = Floor(place) % 2 == 0 ? Fraction(place) : 1 - Fraction(place);
        // Rounds to the nearest hinge. The first and last are the outer edges of the screen, where
        // the remainder is 0 and no dark line is drawn; elsewhere the distance is turned back into
        // pixels.
        const double hinge = Floor(place + 0.5) % static_cast<int>(panels) == 0
                                 ? 0
                                 : Smooth(1.6, 0.2, std::abs(place - Floor(place + 0.5)) * width / panels);
        const double grain = (Hash(x, y) - 0.5) * 0.06 + 0.03 * Fractal(Vec(x, y) / 40, 3);
        colour = Mix(colour, colour * colour * 0.85, 0.17 * turned + 0.04 * (Floor(place) % 2) + 0.55 * hinge) *
                 (1.03 + grain);
    });
    // Comes after the leaves are shaded, so that it falls across the screen as one picture.
    Vignette(stage.picture, 0.25);
}

const Technique woodblock("woodblock", {.flat = true, .outline = 0.6, .ink = Hex(0x1a2034)}, Woodblock,
                          {"techniques/surface.cpp"});
const Technique goldLeaf("gold-leaf", {.flat = true, .outline = 0.35, .ink = Hex(0x40301c).Faded(0.7), .mottle = 0.45},
                         FoldingScreen, {"techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
