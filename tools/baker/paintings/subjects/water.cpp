// Water: still and mirroring, heaving, breaking and falling.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// The scene's one sheet of mirroring water, from `y` down or within the curve. The reflections are laid in last,
// when all that stands by it is known. `glitter=x` adds the path of the sun or the moon.
void Water(Stage& stage, const Instruction& line, Random& random) {
    const Path shore = line.points.empty() ? Rectangle({0, line.Number("y", stage.light.horizon)}, stage.size())
                                           : Roughened(line.Curve(true), 1, 14);
    const double top = BoundsOf(shore).low.y;
    // The depth runs to the bottom of the picture even when the curve ends higher, so a small pond
    // shows just the first part of the ramp.
    const double depth = stage.size().y - top;
    const Ramp colours = line.Colours("c", "9cc0d0,3c7098,24486c");
    Mask mask = Rasterise(
        Trace(static_cast<int>(shore.size()) - 1, [&](double t) { return stage.ToPixels(PointAt(shore, t)); }),
        stage.picture.width(), stage.picture.height());
    stage.pose.foot.reset();
    stage.pose.detail = 0.3;
    mask.cover.Each([&](int column, int row, float cover) {
        const int x = mask.left + column;
        const int y = mask.top + row;
        // The mask may reach past the picture's edge, and those pixels have no place in it or in
        // the marks.
        if (!stage.picture.Holds(x, y)) {
            return;
        }
        stage.Put(x, y, colours((y / pixelsPerUnit - top) / depth).Faded(cover));
        // The cover is kept as the pixel's wetness, edges included; the later pass finds the water
        // by this mark.
        stage.marks(x, y).water = cover;
    });

    // This runs after Water has returned, so everything is captured by value, the line included.
    // The seed is drawn now, which keeps its place in the random sequence independent of when the
    // pass runs.
    stage.afterwards.emplace_back([=, seed = random.InDisc(30)](Stage& done) {
        const bool flat = done.manner.flat;
        const double ripple = line.Number("ripple", 1);
        const double strength = line.Number("mirror", 0.7);
        const double glitterAt = line.Number("glitter", -999);
        const Colour spark = line.Tint("spark", "fff0c0");
        const Picture mirror = done.mirror.Blurred(0, Floor(line.Number("streak", flat ? 0 : 2)));
        done.picture.Each([&](int x, int y, Colour& colour) {
            const float wet = done.marks(x, y).water;
            if (wet <= 0) {
                return;
            }
            const Vec at = Vec(x, y) / pixelsPerUnit;
            const double down = Clamp((at.y - top) / depth);
            // Ripples grow towards the viewer: the divisor for x goes from 9 at the top to 35 at
            // the bottom, and the logarithm packs them closer near the far shore. The 0.22 keeps
            // the logarithm finite where down is 0.
            const Vec place =
                Vec((at.x - done.size().x / 2) / (9 + 26 * down), std::log(down + 0.22) * depth * 0.26) + seed;
            const double swell = Fractal(place, flat ? 1 : 2);
            const double chop = Noise(place * Vec(1.3, 1.7) + seed);
            const Colour base = colours(down);
            // The mirror is read at the water pixel's own position, with no flip here, and pushed
            // aside by the ripples. A swell of 1 moves it 1.65 pixels at the top and 12.65 at the
            // bottom when ripple is 1.
            const Colour seen = mirror.Sample(Vec(x, y) + Vec(swell * 11, chop * 13) * (ripple * (0.15 + down)));
            // The reflection weakens towards the viewer, from 0.7 at the top to 0.49 at the bottom
            // by default, and lets the water's own colour through.
            Colour surface = Mix(base, seen, strength * (1 - 0.3 * down)) * (1 + (flat ? 0 : 0.09 * ripple * swell));
            // The flat manner has no shading by the swell; instead, patches where the chop is
            // strong either way take the first or last colour of the ramp.
            if (flat) {
                surface = Mix(surface, chop > 0 ? colours(0) : colours(1),
                              0.5 * Clamp(ripple) * Smooth(0.5, 0.56, std::abs(chop)));
            }
            // The default of -999 puts the path far outside the picture, so no sparks appear. The
            // path widens from 9 at the top to 39 at the bottom.
            const double path = Bell((at.x - glitterAt) / (9 + 30 * down));
            surface =
                Mix(surface, spark, Smooth(0, flat ? 0.05 : 0.4, chop + path * 1.05 - 0.85) * Smooth(0, 0.2, path));
            // Just the change from the base colour is added, not the finished colour. Whatever
            // else has tinted the pixel since the first pass remains, and a half-covered edge
            // takes half the change.
            colour += (surface - base) * wet;
        });
    });
}

// Open sea in relief, `swell` high at the front; `length` stretches its waves. A second one with `from=y` covers the
// hulls drawn on the first.
void Sea(Stage& stage, const Instruction& line, Random&) {
    const Ramp colours = line.Colours("c", "0c2c3c,1c6068,6cc0a0");
    const Colour foam = line.Tint("froth", "f4f4ea");
    const Colour sheen = line.Has("sheen") ? line.Tint("sheen", "") : stage.light.haze;
    const double horizon = stage.light.horizon;
    const double swell = line.Number("swell", 30);
    // Level water at the front would lie 0.7 of the swell below the picture, 21 units for a swell
    // of 30, so the nearest waves rise from beneath its edge.
    const double depth = stage.size().y - horizon + swell * 0.7;
    const double farthest = (line.Number("from", horizon) - horizon) / depth;
    const double length = line.Number("length", 1);
    const double whiteness = line.Number("foam", 0.5);
    const double glitterAt = line.Number("glitter", -999);
    const Colour spark = line.Tint("spark", "ffe8a8");
    // Maps a pixel column and a nearness, 0 at the horizon and 1 in front, to a point on the sea's
    // surface. The 0.12 avoids a division by zero at the horizon and makes waves there about nine
    // times as dense as in front.
    const auto ground = [&](int x, double near) {
        return Vec((x / pixelsPerUnit - stage.size().x / 2) / 190, 2.1) / ((near + 0.12) * length);
    };
    constexpr int rows = 520;
    Field heights(stage.picture.width(), rows);
    heights.Each([&](int x, int row, float& height) {
        const double near = 1 - static_cast<double>(row) / rows;
        // Turning the ground by 0.25 radians sets the crests aslant. `wave` slides the pattern to
        // show another stretch of sea. No random number is used, so a second sea with the same
        // settings matches the first wave for wave.
        const Vec at = ground(x, near).Along(Polar(0.25)) + Vec(line.Number("wave", 0), 0);
        // Rows beyond `from` are left at 0 to save work, but about five extra ones are filled so
        // that the slope at the limit is taken from real heights.
        height = near < farthest - 0.01 ? 0 : 0.7 * Ridged(at * Vec(0.7, 1), 2) + 0.2 * Fractal(at * 2.6, 4) - 0.35;
    });
    stage.pose.foot.reset();
    stage.pose.detail = 0.45;
    // Each column is painted from the front to the back. `top` is the highest point painted so
    // far, and a row that does not rise above it is hidden behind a nearer wave and skipped. This
    // order is what makes the hiding work.
    for (int x = 0; x < heights.width(); ++x) {
        double top = stage.picture.height();
        const double path = Bell((x / pixelsPerUnit - glitterAt) / 48);
        for (int row = 0; row < rows && 1 - static_cast<double>(row) / rows >= farthest; ++row) {
            const double near = 1 - static_cast<double>(row) / rows;
            const double height = heights(x, row);
            const double reach = (horizon + near * (depth - height * swell * 1.6)) * pixelsPerUnit;
            if (reach >= top) {
                continue;
            }
            // These factors undo the perspective in ground, so that slopes far off and close by
            // can be compared. Nearness enters twice for the second part because the ground's
            // distance changes with the inverse square of it.
            const Vec slope = SlopeAt(heights, x, row) * Vec(190, 150 * (near + 0.12)) * ((near + 0.12) * length);
            const Vec at = ground(x, near);
            const double lace = Ridged(at * 7 + Vec(Noise(at * 4), height * 5), 3);
            Colour colour = colours(0.3 + height * 1.5 + slope.x * 0.1 + path * 0.2);
            colour = Mix(colour, Mix(sheen, spark, path), Smooth(0.7, -0.5, slope.y) * (0.4 + 0.6 * path));
            // At the default foam of 0.5, white begins where 1.3 times the height plus 0.75 times
            // the lace passes 0.825; at a foam of 1 the limit is 0.45, so froth spreads from the
            // crests down the slopes.
            colour = Mix(colour, stage.Lit(foam, 0.75 + height * 1.5),
                         Smooth(0, 0.26, height * 1.3 + lace * 0.75 + whiteness * 0.75 - 1.2));
            stage.pose.far = 0.75 * Smooth(0.4, -0.1, near);
            stage.pose.flow = std::atan(-slope.x * swell / 150);
            for (int y = Floor(reach); y < top; ++y) {
                stage.Put(x, y, colour);
            }
            top = reach;
        }
    }
}

// A claw of foam that curls and splits.
void Claw(Stage& stage, Vec root, double angle, double length, int splits, Colour foam, Random& random) {
    const Vec axis = Polar(angle, length);
    const Path spine = Bow(root, root + Vec(0.8, -0.2).Along(axis), root + Vec(1, 0.45).Along(axis));
    for (int i = 0; i < splits; ++i) {
        // Side claws are given no splits of their own, so the recursion stops after one level.
        // They turn against the curl and are drawn first, which leaves the main claw on top of
        // their roots.
        Claw(stage, PointAt(spine, 0.3 + 0.2 * i), angle - random(0.3, 0.8), length * 0.6, 0, foam, random);
    }
    stage.Fill(Ribbon(spine, length * 0.42, 0), foam, {.outline = true});
}

// A stylised breaker 100 high that curls to the right; a lower `curl` leaves it a swell.
void Breaker(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "14305c,2c6498,14305c,6ca4c0");
    const Colour foam = line.Tint("froth", "fbf5e4");
    const double curl = line.Number("curl", 1);
    // Mixes two outlines point by point: a curl of 0 gives the swell, 1 the breaking wave.
    const auto blend = [&](const Path& swell, const Path& breaking) {
        return Spline(Trace(5, [&](double t) { return Mix(PointAt(swell, t), PointAt(breaking, t), curl); }));
    };
    // In both shapes the back and the face end at the same point, (16, -78) for the swell and (60,
    // -62) for the breaker, so the two sides meet at the lip whatever the curl. Keep these ends
    // equal when changing the numbers.
    const Path back = blend({{-170, 10}, {-110, -8}, {-60, -36}, {-25, -62}, {0, -76}, {16, -78}},
                            {{-150, 10}, {-90, -22}, {-48, -72}, {-2, -99}, {42, -90}, {60, -62}});
    const Path face = blend({{170, 10}, {100, -4}, {55, -24}, {28, -50}, {17, -68}, {16, -78}},
                            {{130, 10}, {50, -2}, {8, -28}, {6, -60}, {34, -74}, {60, -62}});
    // A line through the body of the wave: share 0 is the back, 1 the face.
    const auto strand = [&](double share) {
        return Trace(50, [&](double t) { return Mix(PointAt(back, t), PointAt(face, t), share); });
    };
    const auto between = [&](double from, double to) {
        Path band = strand(from);
        const Path other = strand(to);
        // The second strand is added backwards, so the outline goes round the band instead of
        // crossing itself.
        band.insert(band.end(), other.rbegin(), other.rend());
        return band;
    };
    stage.Fill(Rectangle({-150, 9}, {130, 90}), colours[0]);
    stage.Fill(between(0, 1), colours[0], {.outline = true});
    constexpr int bands = 15;
    for (int i = 0; i < bands; ++i) {
        // Each band fills 0.7 of its slot, and the first colour, laid over the whole wave before,
        // shows as a line in the rest.
        stage.Fill(between(1.0 * i / bands, (i + 0.7) / bands),
                   Gradient({{colours[i], colours[0]}}, {0, -45}, {0, 12}));
    }
    const Path crest = Trace(60, [&](double t) { return PointAt(back, 0.22 + 0.78 * t); });
    // The outermost layer of claws goes first, so the inner ones cover its roots, and the band of
    // foam after the loop covers theirs.
    for (int layer = 2; layer >= 0; --layer) {
        for (double t = 0.1 + 0.14 * layer; t <= 1; t += random(0.03, 0.055)) {
            const Vec heading = HeadingAt(crest, t);
            Claw(stage, PointAt(crest, t) + heading.across() * (2 + layer * 6 * t), heading.angle() + random(0.2, 0.9),
                 random(7, 12) * (0.5 + t * 0.6), 2, foam, random);
        }
    }
    stage.Fill(Roughened(Ribbon(crest, [](double t) { return 7 * std::sin(t * 2.8); }), 1.2, 6), foam);
    for (int i = 0; i < 90; ++i) {
        const double radius = random(0.3, 1.1);
        stage.Dab(PointAt(crest, random(0.5, 1)) + Vec(12, 12) + random.InDisc(30), {radius, radius}, 0, foam);
    }
}

// Water falling along the curve, `w` wide at its lip and its foot, into a cloud of spray.
void Waterfall(Stage& stage, const Instruction& line, Random& random) {
    const Path spine = line.Curve();
    const Vec widths = line.Point("w", {20, 34});
    const Ramp colours = line.Colours("c", "6c98b8,c8dce4,fffcf4");
    stage.pose.flow = pi / 2;
    // The foot is wanted in pixels, while the curve is in units.
    stage.pose.foot = spine.back().y * pixelsPerUnit;
    stage.Fill(Ribbon(spine, widths.x, widths.y), colours(0.2), {.outline = true});
    for (int i = 0; i < (stage.manner.flat ? 50 : 260); ++i) {
        const double across = random.Spread(0.5);
        // Starts below 0 are clamped, so a good share of the threads begin right at the lip and
        // the rest further down.
        const double start = Clamp(random(-0.3, 0.8));
        const double end = Clamp(start + random(0.25, 0.7));
        const Path thread = Trace(14, [&](double t) {
            return PointAt(spine, Mix(start, end, t)) + Vec(across * Mix(widths.x, widths.y, Mix(start, end, t)), 0);
        });
        const double width = widths.x * random(0.02, 0.11);
        // The sine brings the thread's width to nothing at both ends.
        stage.Fill(Ribbon(thread, [&](double t) { return width * std::sin(t * pi); }),
                   colours(random(0, 1.3)).Faded(stage.manner.flat ? 1 : 0.6));
    }
    for (int i = 0; i < 500; ++i) {
        const double radius = random(0.3, 1.2);
        const Vec offset = random.InDisc(widths.y) * Vec(1.2, 0.55);
        // The extra random factor draws the drops in towards the foot of the fall, leaving fewer
        // at the rim of the cloud.
        stage.Dab(spine.back() + offset * random(), {radius, radius}, 0, colours(1));
    }
    // Painted last, so that the soft cloud hides where the threads end.
    stage.Fill(Oval(spine.back(), Vec(0.9, 0.3) * widths.y), colours(1).Faded(0.85), {.soft = widths.y * 0.16});
}

// A stream as screen painters draw it: a winding band, `w` wide at its two ends, combed with lines.
void Stream(Stage& stage, const Instruction& line, Random& random) {
    const Path spine = line.Curve();
    const Vec widths = line.Point("w", {30, 90});
    const double seed = random(0, 50);
    // The width swells and narrows by up to a quarter. One seed serves the whole stream, so the
    // edges and the lines between them widen together.
    const auto width = [&](double t) { return Mix(widths.x, widths.y, t) * (1 + 0.25 * Noise({t * 4, seed})); };
    const auto strand = [&](double share, double sway) {
        return Trace(160, [&](double t) {
            // The direction is taken across 0.12 of the curve, which smooths out tight bends that
            // would make neighbouring strands cross.
            const Vec heading = (PointAt(spine, t + 0.06) - PointAt(spine, t - 0.06)).unit();
            // The sideways step is cut to 0.7 in height, as for a surface seen at a slant.
            return PointAt(spine, t) +
                   heading.across() * Vec(1, 0.7) * (width(t) * (share + sway * Noise({t * 9, share * 3 + seed})));
        });
    };
    Path band = strand(-0.5, 0);
    const Path other = strand(0.5, 0);
    band.insert(band.end(), other.rbegin(), other.rend());
    stage.Fill(band, Gradient(line.Colours("c", "1c2c5c,14204a"), spine.front(), spine.back()), {.outline = true});
    const double count = line.Number("n", 13);
    // Starting at 1 keeps the lines off the banks: 13 gives twelve lines, at shares from about
    // -0.42 to 0.42.
    for (int i = 1; i < count; ++i) {
        stage.Fill(
            Ribbon(strand(i / count - 0.5, 0.07), [&](double t) { return 0.65 + 0.5 * Noise({t * 12, i * 3.3}); }),
            line.Tint("lines", "c8d0dcd0"));
    }
}

// The broken column of light under a lamp, 100 long below the origin and `w` wide.
void Gleam(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "ffe090,f8a840");
    const double width = line.Number("w", 6);
    stage.pose.foot.reset();
    stage.pose.detail = 1;
    stage.pose.glow = 0.5;
    // The gaps widen going down, from 2 to 4 pixels under the lamp to between 2 and 12 at the far
    // end, so the column breaks up with distance.
    for (double y = 1; y < 100; y += stage.pixel() * random(2, 4 + y * 0.08)) {
        // With a width of 6 the reach grows from 2.4 at the lamp to 7.4 at the end, while the
        // strength fades from about 0.94 to 0.21.
        const double reach = width * (0.4 + y / 120);
        const Vec at(random.Spread(reach * 0.7), y);
        stage.Dab(at, {reach * random(0.3, 1.1), stage.pixel() * 1.3}, 0, colours(y / 100).Faded(0.95 - y / 135));
    }
}

// A burst of spray 100 high.
void Spray(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = stage.Lit(line.Tint("c", "ffffff"), 1);
    const Vec seed = random.InDisc(30);
    // The box is a little larger than the burst, which is gone at a reach of 1.1: about 79 to each
    // side, 110 up and 18 down. Widening the burst means enlarging the box too, or its edge will
    // be cut straight.
    stage.Over({{-80, -110}, {80, 20}}, [&](int x, int y, Vec at) {
        const double reach = (at * Vec(1.4, at.y > 0 ? 6 : 1)).length() / 100;
        // Sampling by direction draws the noise out into streaks from the origin, the at / 40 term
        // varies them along the way, and the last term adds grain about three pixels in size.
        const double density =
            0.72 - reach + 0.3 * Fractal(at.unit() * 3 + at / 40 + seed, 5) + 0.22 * Noise(at / (3 * stage.pixel()));
        stage.Put(x, y, colour.Faded(Smooth(0, 0.6, density) * Smooth(1.1, 0.9, reach)));
    });
}

const Subjects subjects({{"spray", Spray},
                         {"gleam", Gleam},
                         {"water", Water},
                         {"sea", Sea},
                         {"breaker", Breaker},
                         {"waterfall", Waterfall},
                         {"stream", Stream}});

}  // namespace
}  // namespace gorvex::baker::paint
