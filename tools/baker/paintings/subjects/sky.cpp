// The sky and what is in it.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// Paints the backdrop from the top of the picture to below the horizon, and prepares the mirror
// for water.
void Sky(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "5d8fcf,a9c8e6,f2ead8");
    const double horizon = stage.light.horizon;
    const double drift = stage.manner.flat ? 0.015 : 0.07;
    const Vec seed = random.InDisc(30);
    stage.pose.detail = 0;
    stage.pose.foot = horizon * pixelsPerUnit;
    stage.Over({{}, stage.size()}, [&](int x, int y, Vec at) {
        // The lower factor on x stretches the noise to about three times as wide as it is high, so
        // the colours drift in level streaks.
        const double wander = Noise(at * Vec(0.008, 0.025) + seed);
        stage.pose.flow = wander * 0.5 - 0.15;
        // The whole mirror starts as the top of the sky, for water that lies deeper than the horizon is high.
        if (at.y > 2 * horizon - 1) {
            stage.mirror(x, y) = colours(0);
        }
        // The ramp is used up at the horizon: with that at 120, a height of 60 reads the colour at
        // 0.5, moved a little by the noise.
        stage.Put(x, y, colours(at.y / horizon + drift * wander));
        stage.marks(x, y).far = 1;
    });
}

void Sun(Stage& stage, const Instruction& line, Random&) {
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    // In the flat manner the default halo has an alpha of 00, so it stays invisible unless the
    // instruction gives one.
    const Colour halo = line.Tint("halo", stage.manner.flat ? "00000000" : "ffc070");
    stage.Shine({}, Vec(620, 420) * line.Number("reach", 1), halo);
    stage.Shine({}, {130, 130}, halo);
    // Set after both halos, so that only the disc is filled with this glow.
    stage.pose.glow = stage.manner.flat ? 0 : 0.6;
    stage.pose.foot.reset();  // Water shows it as a glittering path, not as a disc.
    stage.Fill(Oval({}, {50, 50}), Gradient(line.Colours("c", "fffbe6"), {0, -50}, {0, 50}),
               {.soft = line.Number("soft", 0)});
}

// `phase` runs from 0 (full) to nearly 1 (a thin crescent).
void Moon(Stage& stage, const Instruction& line, Random& random) {
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    const Colour halo = line.Tint("halo", "b8c8d890");
    stage.Shine({}, Vec(300, 300) * line.Number("reach", 1), halo);
    stage.Shine({}, {90, 90}, halo);
    // Width of the left half against the right: a phase of 0 gives 1, a half moon 0, and 0.9 gives
    // -0.8.
    const double inner = 1 - 2 * line.Number("phase", 0);
    // The outline runs from the top down the right side and back up the left. A negative `inner`
    // swings the left half over to the right, which leaves a crescent there.
    const Path disc = Trace(80, [&](double t) { return Polar(t * tau - pi / 2, 50) * Vec(t < 0.5 ? 1 : inner, 1); });
    const Colour face = line.Tint("c", "fff6d8");
    const Vec seed = random.InDisc(30);
    stage.pose.glow = stage.manner.flat ? 0 : 0.35;
    stage.pose.foot.reset();
    // Large soft patches darken the face by at most 8 percent; the seed moves them about.
    stage.Fill(disc, [&](Vec at) { return face * (1 - 0.08 * Smooth(-0.1, 0.4, Fractal(at / 38 + seed))); });
}

void Stars(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "fff6d8,d8e6ff");
    stage.pose.detail = 1;
    for (int i = 0; i < line.Number("n", 160); ++i) {
        const double height = random();
        // The fifth power keeps stars small: a draw of 0.5 gives 0.32 of `r`, and only one near 1
        // comes close to the whole.
        const double radius = line.Number("r", 1) * (0.3 + 0.7 * std::pow(random(), 5));
        // Stars fade towards the horizon with the square of their height value: 0.75 is left
        // halfway down and 0.19 at 0.9.
        stage.Dab({random() * stage.size().x, height * stage.light.horizon}, {radius, radius}, 0,
                  random.Pick(colours).Faded(1 - height * height));
    }
}

// A layer of cloud seen in perspective, from shade to light in `c`, brightest towards `sun=x,y`.
void Clouds(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "a8b2cc,f0eeea,fffcf2");
    const double horizon = stage.light.horizon;
    // More cover lowers the bar that the noise must pass: the default 0.45 gives 0.05, while 1
    // gives -0.5.
    const double threshold = 0.5 - line.Number("cover", 0.45);
    // This point steers the light even when the instruction names no `sun`; only the thinning of
    // cloud around it depends on that.
    const Vec sun = line.Point("sun", stage.size() * Vec(0.5, 0.3) + stage.light.from * 400);
    const Vec seed = random.InDisc(30);
    const Vec scale = line.Point("scale", {1, 1});
    const auto plane = [&](Vec at) {
        // Dividing by the distance to the horizon crowds the pattern there, as on a flat layer
        // overhead. The 70 keeps the divisor above zero down to the horizon itself: with that at
        // 130, it falls from 200 at the top to 70.
        return Vec((at.x - stage.size().x / 2) * 2.1, 900) * scale / (horizon - at.y + 70) + seed;
    };
    stage.pose.detail = 0.15;
    stage.Over({{}, {stage.size().x, horizon}}, [&](int x, int y, Vec at) {
        const double nearSun = Bell((at - sun).length() / 110);
        const double density = Fractal(plane(at), 6) - threshold - 0.35 * Square(nearSun) * line.Has("sun");
        if (density <= 0) {
            return;
        }
        // Looks again 6 units nearer the sun. Where the cloud is thinner there, this place is on
        // the lit side and brightens; a difference of 0.1 adds 0.15.
        const double beyond = Fractal(plane(at + (sun - at).unit() * 6), 4) - threshold;
        const double light = 0.62 + (density - beyond) * 1.5 - density * 0.75 + nearSun * 0.4;
        // The last 35 units above the horizon fade out, so the layer has no hard end.
        const double opacity = Smooth(0, stage.manner.flat ? 0.03 : 0.3, density) * Smooth(horizon, horizon - 35, at.y);
        stage.Put(x, y, colours(stage.manner.flat ? at.y / horizon : light).Faded(opacity));
    });
}

// One heaped cloud on a level base, 100 wide and `tall` high.
void Cumulus(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "9aa6c8,e6e2e4,fffaee");
    const double tall = line.Number("tall", 40);
    const Vec sun = stage.sunward();
    const Vec seed = random.InDisc(30);
    const bool flat = stage.manner.flat;
    const int puffs = flat ? 34 : 70;
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    stage.pose.detail = 0.25;
    for (int i = 0; i < puffs; ++i) {
        // Steps of 0.618 round the unit interval spread the puffs evenly over the width, without
        // the clumps of random places.
        const double across = Fraction(i * 0.618 + seed.x) * 2 - 1;
        const double top =
            tall * 0.85 * Bell((across - seed.y / 100) * 1.25) * (1 + 0.5 * Noise(seed + Vec(across * 2.2, 0)));
        const double radius = random(7, 13) * (1.15 - 0.6 * std::abs(across));
        // The first puffs sit at the full height and later ones ever lower, so the lower heaps are
        // painted over those behind them.
        const Vec centre(across * 46, -(top - radius * 0.5) * (1 - 1.0 * i / puffs));
        stage.Over({centre - Vec(radius, radius) * 1.5, centre + Vec(radius, radius) * 1.5}, [&](int x, int y, Vec at) {
            const Vec offset = (at - centre) / radius;
            if (offset.length() > 1.45) {
                return;
            }
            const double billow = flat ? 0.35 - 0.5 * Ridged(at / 7 + seed, 1) : 0.4 - 0.8 * Ridged(at / 8 + seed, 3);
            const double facing = offset.Dot(sun);
            // Edges turned to the sun are crisp and those turned away are wispy.
            const double softness = flat ? 0.03 : Mix(0.7, 0.14, Smooth(-0.5, 0.7, facing));
            // The second factor cuts the base level: it fades the puff out between 5 above the
            // origin and 3 below, with the billows making that line uneven.
            const double opacity = Smooth(0, softness, 1 + billow - offset.length()) * Smooth(3, -5, at.y + billow * 4);
            // Upwards is negative y, so light grows with height: 0.24 at the base and 0.86 at
            // `tall`, before the sun's side and the billows are counted.
            const double light =
                0.24 - 0.62 * at.y / tall + at.x * sun.x / 170 + facing * 0.26 + (flat ? 0.15 : billow * 0.2);
            stage.Put(x, y, colours(light).Faded(opacity));
        });
    }
}

// A veil around the height `y`, `h` thick.
void Mist(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = line.Has("c") ? line.Tint("c", "") : stage.light.haze;
    const double level = line.Number("y", stage.light.horizon);
    const double thickness = line.Number("h", 16);
    const Vec seed = random.InDisc(30);
    stage.pose.detail = 0.1;
    stage.Over({{0, level - thickness * 3}, {stage.size().x, level + thickness * 3}}, [&](int x, int y, Vec at) {
        // Height is measured in thicknesses, so the wisps keep their shape when `h` changes; it
        // must not be zero.
        const double wisp = Fractal(Vec(at.x / 80, at.y / thickness * 0.6) + seed, stage.manner.flat ? 1 : 4);
        stage.Put(x, y, colour.Faded(Clamp(Bell((at.y - level) / thickness + wisp * 0.9) * (0.85 + wisp * 0.5))));
    });
}

// Shafts of light fanning out from the origin around `towards` degrees.
void Rays(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = line.Tint("c", "ffe6b060");
    const Vec aim = Polar(line.Number("towards", 90) * degree);
    const double spread = line.Number("spread", 35) * degree;
    const double seed = random(0, 50);
    stage.Over({{-600, -600}, {600, 600}}, [&](int x, int y, Vec at) {
        // The angle is taken in axes laid along the aim, so it is 0 in the middle of the fan
        // wherever that points.
        const double angle = Vec(at.Dot(aim), at.Dot(aim.across())).angle();
        const double strength = Bell(angle / spread) * Bell(at.length() / 260) * Smooth(0, 50, at.length());
        if (strength < 0.01) {
            return;
        }
        // Written straight into the picture as a screen blend, which only brightens. The noise
        // depends on the angle alone, so each shaft keeps its strength pattern along its length.
        stage.picture(x, y) = Screen(stage.picture(x, y),
                                     colour * (colour.a * strength * Smooth(-0.5, 0.6, Fractal({angle * 7, seed}, 3))));
    });
}

void Rainbow(Stage& stage, const Instruction&, Random&) {
    const Ramp bands = ParseColours("8060d000,6070e070,50c0a090,f0e060a0,f0705090,e0506000");
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    // The bands fill radii from 88 to 100, so 94 reads the middle of the ramp. Both end colours
    // have no alpha, which lets the bow melt into the sky, and only the half above the origin is
    // painted.
    stage.Over({{-100, -100}, {100, 0}},
               [&](int x, int y, Vec at) { stage.Put(x, y, bands((at.length() - 88) / 12)); });
}

// A curtain of light that rises `h` from its curve.
void Aurora(Stage& stage, const Instruction& line, Random& random) {
    const Path hem = line.Curve();
    const Ramp colours = line.Colours("c", "b8ffd0,40d8a0c0,3888c070,9050c000");
    const double height = line.Number("h", 80);
    const double seed = random(0, 50);
    stage.pose.flow = pi / 2;
    stage.Over({{}, {stage.size().x, stage.light.horizon}}, [&](int x, int y, Vec at) {
        const double fold = Fractal({(at.x + at.y * 0.12) / 11, seed}, 3);
        // Runs from 0 at the hem to 1 at the top: 40 above it with a height of 80 gives 0.5, and
        // the folds lengthen or shorten that. The last default colour has no alpha, so the top
        // dissolves.
        const double rise = (HeightAt(hem, at.x) - at.y) / height / (1 + fold * 0.5);
        stage.Put(x, y, colours(rise).Faded(Smooth(-0.1, 0.06, rise) * Clamp(0.8 + fold * 0.4)));
    });
}

const Subjects subjects({{"sky", Sky},
                         {"sun", Sun},
                         {"moon", Moon},
                         {"stars", Stars},
                         {"clouds", Clouds},
                         {"cumulus", Cumulus},
                         {"mist", Mist},
                         {"rays", Rays},
                         {"rainbow", Rainbow},
                         {"aurora", Aurora}});

}  // namespace
}  // namespace gorvex::baker::paint
