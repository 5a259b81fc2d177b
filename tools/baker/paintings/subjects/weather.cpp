// What fills the air: rain, snow, petals, fireflies and fireworks.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// The box of the line's two points, or else the whole stage.
Vec Somewhere(const Stage& stage, const Instruction& line, Random& random) {
    const Box box = line.points.empty() ? Box{{}, stage.size()} : BoundsOf(line.points);
    // Braces make the two draws run left to right, x before y, so one random sequence always gives
    // the same point. As arguments in parentheses their order would be up to the compiler.
    return box.low + box.size() * Vec{random(), random()};
}

// Each streak is a ribbon through three points in a straight line, and its width function rises
// from 0.1 at the tips to 0.45 in the middle. At the default slant even streaks lie at 100 degrees
// and odd ones at 103.
void Rain(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = line.Tint("c", "e0e8f080");
    stage.pose.foot.reset();
    for (int i = 0; i < line.Number("n", 320); ++i) {
        const Vec middle = Somewhere(stage, line, random);
        const Vec half = Polar((90 + line.Number("slant", 10) + i % 2 * 3) * degree, random(15, 50));
        stage.Fill(
            Ribbon({middle - half, middle, middle + half}, [](double t) { return 0.1 + 0.35 * std::sin(t * pi); }),
            colour.Faded(random(0.4, 1)));
    }
}

// Snow, or with other colours and `long` petals, leaves or gold dust.
void Flakes(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "fbf8f0");
    stage.pose.foot.reset();
    stage.pose.detail = 1;
    for (int i = 0; i < line.Number("n", 600); ++i) {
        // Cubing the draw keeps most flakes small: a draw of 0.5 gives 0.475 of `r`, while one
        // near 1 gives almost 1.35 of it.
        const double radius = line.Number("r", 1.3) * (0.35 + std::pow(random(), 3));
        const Vec at = Somewhere(stage, line, random);
        const Colour colour = random.Pick(colours);
        stage.Dab(at, {radius * line.Number("long", 1.15), radius}, random(0, pi), colour);
    }
}

void Fireflies(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = line.Tint("c", "d8f070");
    stage.pose.detail = 1;
    stage.pose.glow = 1;
    for (int i = 0; i < line.Number("n", 70); ++i) {
        const Vec at = Somewhere(stage, line, random);
        const double radius = line.Number("r", 1.2) * (0.4 + Square(random()));
        stage.pose.foot = (at.y + 14) * pixelsPerUnit;
        // The glow reaches five times as far as the body and is laid first, so that the paler dab
        // stays on top.
        stage.Shine(at, Vec(radius, radius) * 5, colour);
        stage.Dab(at, {radius, radius}, 0, Mix(colour, white, 0.6));
    }
}

// A burst 100 across whose sparks run through `c` and sink by `droop`.
void Firework(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "ff9040,ffd070,fff6d0");
    const double droop = line.Number("droop", 7);
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    stage.pose.detail = 1;
    stage.pose.glow = 0.45;
    stage.Shine({}, {40, 40}, colours(0.4).Faded(0.5));
    const int sparks = static_cast<int>(line.Number("n", 130));
    for (int i = 0; i < sparks; ++i) {
        // Turning by the golden angle spreads the sparks evenly without visible spokes. The root
        // shortens later ones, like a sphere seen flat: with 130 sparks, number 0 reaches 50 and
        // number 65 about 43, before the random factor.
        const Vec reach =
            Polar(i * 2.39996, 50 * std::sqrt(1 - Square(static_cast<double>(i) / sparks)) * random(0.92, 1.04));
        const auto flight = [&](double t) { return reach * (t * (1.6 - 0.6 * t)) + Vec(0, droop * t * t * t); };
        // The path is roughly `reach` plus `droop` long, so dabs land about 2.2 pixels apart on
        // average, wider at the fast start and closer at the slow end.
        const double step = 2.2 * stage.pixel() / (reach.length() + droop);
        for (double t = 0.22; t < 1; t += step) {
            const double radius = stage.pixel() * Mix(0.5, 1.3, t);
            stage.Dab(flight(t), {radius * 1.6, radius}, (flight(t + 0.01) - flight(t)).angle(),
                      colours(t * t * 0.8).Faded((0.25 + t) * random(0.3, 0.85)));
        }
        stage.Dab(flight(1.03), Vec(1.8, 1.8) * stage.pixel(), 0, colours(1));
    }
}

const Subjects subjects({{"rain", Rain}, {"flakes", Flakes}, {"fireflies", Fireflies}, {"firework", Firework}});

}  // namespace
}  // namespace gorvex::baker::paint
