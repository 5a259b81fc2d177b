// Oil painting, from thick broken colour to smooth glazes under old varnish.
#include "paintings/core/studio.h"
#include "paintings/techniques/brush.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// Scales the colour instead of adding to it, so black stays black and bright paint shows the
// threads most.
void AddWeave(Picture& picture, double strength) {
    picture.Each([&](int x, int y, Colour& colour) { colour = colour * (1 + strength * Weave(x, y)); });
}

// Short, loaded strokes of broken colour.
void Impasto(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 0.6);
    Grade(stage.picture, 0.15, line.Number("saturation", 1.1));
    Easel easel(stage);
    // The passes share one canvas and go from broad to fine, the radius falling from 8 to 1.4. In
    // another order the broad strokes would bury the fine ones.
    easel.Cover({.radius = 8, .length = 4.5, .variety = 0.07, .waver = 0.4}, random);
    easel.Cover({.radius = 4.5, .length = 4.5, .tolerance = 0.05, .variety = 0.1, .waver = 0.35}, random);
    easel.Cover({.radius = 2.5, .length = 4, .tolerance = 0.17, .variety = 0.08}, random);
    easel.Cover({.radius = 1.4, .length = 4, .tolerance = 0.36, .variety = 0.04}, random);
    easel.Refine(0.35);
    Emboss(easel.canvas, easel.thickness, 0.3);
    // Follows Emboss so that the threads also modulate the white which the relief adds on its lit
    // side.
    AddWeave(easel.canvas, 0.015);
    stage.picture = std::move(easel.canvas);
}

// Long separate strokes that ride the currents of the scene.
void FlowField(Stage& stage, const Instruction&, Random& random) {
    SpillLight(stage, 0.7);
    Grade(stage.picture, 0.2, 1.2);
    Easel easel(stage);
    // Multiplies c by 0.45c + 0.55, so 0.5 falls to about 0.39 while white keeps its value. It
    // must come before the first Cover, or it would darken the strokes as well as the ground
    // between them.
    easel.canvas.Each([](int, int, Colour& colour) { colour = colour * Mix(colour, white, 0.55); });
    easel.Cover({.radius = 3.6, .length = 11, .variety = 0.17, .waver = 0.08}, random);
    easel.Cover({.radius = 2.3, .length = 13, .tolerance = 0.13, .variety = 0.21, .waver = 0.08}, random);
    easel.Cover({.radius = 1.4, .length = 6, .tolerance = 0.42, .variety = 0.06, .waver = 0.08}, random);
    easel.Refine(0.6);
    Emboss(easel.canvas, easel.thickness, 0.3);
    stage.picture = std::move(easel.canvas);
}

// Yellows the picture and draws the fine cracks of age over it.
void Varnish(Picture& picture, double age) {
    // At age 0 the tint is white times 1.05, so the picture still brightens by 5 percent.
    const Colour amber = Mix(white, Hex(0xffecc8), age) * 1.05;
    picture.Each([&](int x, int y, Colour& colour) {
        const Vec at(x, y);
        // The limits of Smooth run backwards: 1 on the edge of a cell, 0 from 0.045 inwards. Cells
        // are about 17 pixels wide and 12 high, and the noise bends their sides.
        const double crack = Smooth(0.045, 0, CellAt(at * Vec(0.06, 0.085) + Vec(Noise(at / 9) * 0.15, 0)).edge);
        // The added brown is strongest in black and fades out towards white, like a haze over the
        // darks.
        colour = colour * amber * (1 - age * 0.16 * crack) + Hex(0x181008) * (age * 0.4 * (1 - colour.luma()));
    });
}

void Glaze(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 0.8);
    Easel easel(stage);
    easel.Cover({.radius = 5, .length = 6, .variety = 0.022, .opacity = 0.6}, random);
    easel.Cover({.radius = 2, .length = 4, .tolerance = 0.06, .variety = 0.025, .opacity = 0.85}, random);
    easel.canvas.Each([&](int x, int y, Colour& colour) { colour = Mix(colour, stage.picture(x, y), 0.35); });
    easel.Refine(0.8);
    Emboss(easel.canvas, easel.thickness, 0.1);
    // Grade clamps the highlights that Emboss may have pushed past 1. Vignette squares the colours
    // next, which would brighten such values instead of darkening them.
    Grade(easel.canvas, line.Number("contrast", 0.18), 1.05);
    Vignette(easel.canvas, line.Number("vignette", 0.6));
    Varnish(easel.canvas, line.Number("age", 0.4));
    AddWeave(easel.canvas, 0.014);
    stage.picture = std::move(easel.canvas);
}

// Thin paint dragged in long level sweeps, with the lamps touched in afterwards.
void Nocturne(Stage& stage, const Instruction& line, Random& random) {
    SpillLight(stage, 1.2);
    Easel easel(stage);
    easel.Cover({.radius = 7, .length = 16, .variety = 0.05, .opacity = 0.5, .waver = 0.05}, random);
    easel.Cover({.radius = 2.2, .length = 7, .tolerance = 0.07, .variety = 0.04, .opacity = 0.7, .waver = 0.1}, random);
    easel.Refine(line.Number("crisp", 0.7));
    // Runs after Refine, so no later stroke covers the lamps. Where the glow reaches 1 the pixel
    // is wholly that of stage.picture; where it is 0 the paint stays, with streaks 52 times longer
    // than high.
    easel.canvas.Each([&](int x, int y, Colour& colour) {
        colour = Mix(colour * (1 + 0.05 * Fractal({x / 260.0, y / 5.0}, 3)), stage.picture(x, y),
                     Clamp(stage.marks(x, y).glow));
    });
    Emboss(easel.canvas, easel.thickness, 0.08);
    Vignette(easel.canvas, 0.35);
    AddWeave(easel.canvas, 0.04);
    stage.picture = std::move(easel.canvas);
}

// Must stand above the techniques that take it, since the objects of one file are initialised in
// the order they are defined.
const Uses uses{"techniques/brush.cpp", "techniques/surface.cpp"};
const Technique impasto("impasto", {}, Impasto, uses);
const Technique flowField("flow-field", {.outline = 0.7, .ink = Hex(0x141838)}, FlowField, uses);
const Technique oilGlaze("oil-glaze", {}, Glaze, uses);
// Differs from oil-glaze in name alone, so a change to Glaze alters both.
const Technique stillLife("still-life", {}, Glaze, uses);
const Technique nocturne("nocturne", {}, Nocturne, uses);

}  // namespace
}  // namespace gorvex::baker::paint
