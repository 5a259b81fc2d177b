// Ink on paper: the wash of a brush, the lines of a copper plate, and the tinted plates of a flora.
#include "paintings/core/studio.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

Field Darkness(const Picture& picture) {
    return picture.Map([](int, int, Colour colour) -> float { return Clamp(1 - colour.luma()); });
}

double ToMargin(const Picture& picture, int x, int y) {
    return std::min({x, y, picture.width() - 1 - x, picture.height() - 1 - y});
}

// Paper that has browned towards its edges and is foxed here and there.
Colour OldPaper(Colour paper, const Picture& picture, int x, int y, Vec seed) {
    const Vec at(x, y);
    // Browning fades out 90 pixels in from the edge, and the spots appear only where the noise
    // exceeds 0.72.
    const double age = 0.16 * Smooth(90, 0, ToMargin(picture, x, y)) + 0.1 * Fractal(at / 150 + seed, 3) +
                       0.2 * Smooth(0.72, 0.95, Noise(at / 9 + seed));
    return Mix(paper, paper * Hex(0xd8b888), age) * (1 + 0.012 * Tooth(x, y));
}

// Everything turns to soot except the reds; `tint` keeps a share of the other colours.
void InkWash(Stage& stage, const Instruction& line, Random& random) {
    // The loop overwrites `stage.picture`, so it reads tones and colours from this wobbled copy
    // and the fields made from it.
    const Picture drawn = Wobbled(stage.picture, 1.1, 7);
    const Field ink = Darkness(drawn);
    const Field around = ink.Blurred(2);
    const Field damp = ink.Blurred(5);
    const Vec seed = random.InDisc(30);
    const double tint = line.Number("tint", 0.12);
    const Colour paper = line.Tint("paper", "f4ecd8");
    stage.picture.Each([&](int x, int y, Colour& result) {
        const Vec at(x, y);
        const Colour colour = drawn(x, y);
        const double cloud = Fractal(at / 60 + seed, 4);
        const double fibre = Noise(at / 2.6);
        // Ink bleeds where the wide blur is darker than the pixel itself, that is, onto pale paper
        // beside a dark area, and the cloud noise breaks it into patches.
        const double bleed = Smooth(0.04, 0.3, damp(x, y) * (1 + fibre * 0.3) - ink(x, y)) * Smooth(-0.1, 0.5, cloud);
        const double rim = Clamp(ink(x, y) - around(x, y), 0, 0.2) * 0.7;
        const double dose = Mix(ink(x, y), Smooth(0, 0.9, ink(x, y)), 0.55);
        // The last factor calms the noise as the wash darkens: it is 1.1 on bare paper but 0.1 at
        // full dose, so solid blacks stay solid.
        const double density = Clamp(dose * (1 + (cloud * 0.6 + fibre * 0.1) * (1.1 - dose)) + rim + bleed * 0.14);
        const Colour soot = Ramp{{white, Hex(0x868a8c), Hex(0x121014)}}(density);
        // Red must lead both other channels. A pixel of 0.8, 0.3, 0.2 leads by 0.5 and keeps its
        // colour, while a yellow of 0.9, 0.8, 0.2 leads by only 0.1 and turns to soot.
        const double red = Smooth(0.22, 0.42, colour.r - std::max(colour.g, colour.b));
        result = Mix(soot + (colour - white * colour.luma()) * tint, colour * (1 + cloud * 0.15), red) *
                 OldPaper(paper, drawn, x, y, seed);
    });
}

// How much of a pixel a ruling covers when its lines take up the share `weight` of the paper.
double Ruling(double phase, double weight) {
    // The folded phase runs from 1 at a whole number to 0 halfway, so the line is centred on the
    // half and covers the share `weight`. At the engraving's pitch its edge softens over about one
    // pixel. The second factor removes hairlines, and also the negative weights that Engraving
    // passes for light tones.
    return Clamp((weight - std::abs(Fraction(phase) * 2 - 1)) * 2.1 + 0.5) * Smooth(0.02, 0.14, weight);
}

// Each shape is hatched its own way, the lines bending with its tone. `tint` colours the print by hand.
void Engraving(Stage& stage, const Instruction& line, Random& random) {
    constexpr double pitch = 4.3;
    constexpr double margin = 22;
    const Field tones = Darkness(stage.picture);
    const Field near = tones.Blurred(1);
    const Field broad = tones.Blurred(4);
    const Picture washes = stage.picture.Blurred(1);
    const Vec seed = random.InDisc(30);
    const double tint = line.Number("tint", 0);
    const Colour ink = line.Tint("ink", "241a14");
    stage.picture.Each([&](int x, int y, Colour& result) {
        const Vec at(x, y);
        const Mark& mark = stage.marks(x, y);
        const bool level = mark.detail < 0.25 || mark.water > 0.5;
        // `across` is the normal of the lines. Calm areas and water get level lines; elsewhere the
        // shape's hash picks one of three angles, 0.6, 1.35 or 2.1 radians, the same over the
        // whole shape.
        const Vec across = level ? Vec(0, 1) : Polar(0.6 + Floor(Hash(static_cast<int>(mark.shape), 3) * 3) * 0.75);
        const double tone = Clamp((tones(x, y) + (tones(x, y) - broad(x, y)) * 0.7 - 0.09) * 1.45);
        const double bend = broad(x, y) * 3 + Noise(at / 45 + seed) * (level ? 0.3 : 0.9);
        const double first = Ruling(at.Dot(across) / pitch + bend, std::min(tone * 0.85, 0.55));
        // Cross-hatching, turned by 60 degrees, begins only above a tone of 0.45. At 0.6 the first
        // ruling has a weight of 0.51 and this one 0.18.
        const double second = Ruling(at.Dot(across.Along({0.5, 0.866})) / pitch + bend, (tone - 0.45) * 1.2);
        const double contour = Smooth(0.018, 0.08, tones(x, y) - near(x, y));
        const double border = ToMargin(washes, x, y) - margin;
        const double frame = std::max(Smooth(1.8, 0.9, std::abs(border)), Smooth(1.1, 0.3, std::abs(border + 6)));
        // Multiplying the uncovered shares joins the three kinds of line without exceeding full
        // ink where they cross.
        const double cut = border > 0 ? 1 - (1 - first) * (1 - second) * (1 - contour) : 0;
        // Lightness is added back in proportion to the darkness, since the hatching already
        // carries the tone and a full wash would darken it twice. The sum can pass 1, hence the
        // clamps below.
        const Colour wash = Mix(white, washes(x, y) + white * (near(x, y) * 0.8), border > 0 ? tint : 0);
        const Colour paper = OldPaper(Hex(0xf6ecd4), washes, x, y, seed);
        result = Mix(paper * Colour(Clamp(wash.r), Clamp(wash.g), Clamp(wash.b)), ink, std::max(cut, frame));
    });
}

// Clear colour over a stippled plate, within a ruled border.
void Botanical(Stage& stage, const Instruction&, Random& random) {
    const Field tones = Darkness(stage.picture);
    const Field near = tones.Blurred(1);
    const Vec seed = random.InDisc(30);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const double stipple = Noise(Vec(x, y).Along({0.55, 0.3})) * Smooth(0.03, 0.4, tones(x, y));
        const double contour = Smooth(0.015, 0.12, tones(x, y) - near(x, y));
        // The two ruled lines stand 24 and 29 pixels in from the edge. Everything outside the
        // inner one is left as bare paper.
        const double border = ToMargin(stage.picture, x, y) - 24;
        const double frame = std::max(Smooth(1.4, 0.6, std::abs(border)), Smooth(1, 0.2, std::abs(border - 5)));
        colour = Mix(colour * (1.03 + stipple * 0.07), colour * Hex(0x786048), contour * 0.55);
        colour = Mix(border < 5 ? white : colour, Hex(0x7c6440), frame * 0.8) *
                 OldPaper(Hex(0xfbf4e0), stage.picture, x, y, seed);
    });
}

const Uses uses{"techniques/surface.cpp"};
const Technique inkWash("ink-wash", {.flat = true, .outline = 0.5, .ink = Hex(0x181818).Faded(0.8), .mottle = 0.7},
                        InkWash, uses);
const Technique engraving("engraving", {.outline = 0.45}, Engraving, uses);
const Technique botanical("botanical", {.outline = 0.22, .ink = Hex(0x40381c).Faded(0.7), .mottle = 0.15}, Botanical,
                          uses);

}  // namespace
}  // namespace gorvex::baker::paint
