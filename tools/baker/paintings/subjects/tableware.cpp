// The things of a still life: walls, cloths, vessels and fruit, each standing on its origin.
#include "paintings/core/studio.h"
#include "paintings/subjects/sculpture.h"

namespace gorvex::baker::paint {
namespace {

// In radians, about 15.5 degrees: the slight look down from which vessels and fruit are seen
// unless told otherwise.
constexpr double eyeLevel = 0.27;

// The shadow that a thing of this radius throws on the table, unless it is `aloft`.
void CastShadow(Stage& stage, const Instruction& line, double radius) {
    // The near half of a vessel is drawn over its contents, where a second shadow would darken
    // them.
    if (line.Has("aloft") || line.Has("front") || stage.manner.flat) {
        return;
    }
    const Colour shade = stage.light.shade * 0.25;
    // A wide, faint shadow thrown away from the sun, then a smaller and denser one close under the
    // foot. For a radius of 20 and a sunward x of 0.5, the first is moved 9 units and reaches 25
    // to each side.
    stage.Fill(Oval({-stage.sunward().x * radius * 0.9, -radius * 0.06}, Vec(1.25, 0.3) * radius), shade.Faded(0.45),
               {.soft = radius * 0.12});
    stage.Fill(Oval({-stage.sunward().x * radius * 0.2, 0}, Vec(0.7, 0.2) * radius), shade.Faded(0.6),
               {.soft = radius * 0.06});
}

// A plastered wall whose colours spread from the place where the light falls.
void Wall(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "62553a,2a2418,0c0a08");
    const Vec centre = line.Point("spot", stage.size() * 0.33);
    const double reach = line.Number("reach", 300);
    const Vec seed = random.InDisc(30);
    stage.pose.detail = 0;
    stage.pose.flow = -0.9;
    // Distance from the spot runs through the ramp: 150 away with a reach of 300 reads the middle
    // colour, and the noise makes the plaster uneven.
    stage.Fill(Rectangle({}, stage.size()),
               [&](Vec at) { return colours((at - centre).length() / reach + 0.07 * Fractal(at / 50 + seed, 5)); });
}

// How much of the second colour the glaze has at a place: u goes round the vessel, v up its profile.
double Ornament(const std::string& pattern, Vec uv) {
    const auto ring = [&](double at, double half) { return std::abs(uv.y - at) < half; };
    if (pattern == "bands") {
        return ring(0.3, 0.012) || ring(0.4, 0.05) || ring(0.5, 0.012) || uv.y > 0.96;
    }
    if (pattern == "stripes") {
        return Fraction(uv.x * 18) < 0.4;
    }
    if (pattern == "dipped") {
        // The noise makes the edge of the dip wander: a value of 0.5 moves it from 0.5 down to
        // 0.435 of the profile.
        return Smooth(-0.02, 0.02, uv.y - 0.5 + 0.13 * Noise({uv.x * 34, 0.5}));
    }
    if (pattern == "wicker") {
        // Neighbouring staves are half a wave apart, so the weave passes over one and under the
        // next. Their number is even, which keeps the alternation going where u closes.
        return 0.5 + 0.5 * std::sin(uv.y * 70 + (Floor(uv.x * 36) % 2) * pi) * std::sin(Fraction(uv.x * 36) * pi);
    }
    if (pattern != "floral") {
        // A pattern name that matches none of those tested ends here, as a faint mottling.
        return 0.12 + 0.2 * Fractal(uv * Vec(14, 6));
    }
    if (ring(0.1, 0.012) || ring(0.66, 0.006) || ring(0.69, 0.006) || uv.y > 0.97) {
        return 1;
    }
    if (uv.y < 0.12) {
        return 0;
    }
    if (uv.y > 0.66) {
        // Twelve pointed leaves round the neck: each reaches 0.9 at its middle and 0.75 at its
        // sides.
        return uv.y > 0.71 && uv.y < 0.9 - 0.3 * std::abs(Fraction(uv.x * 12) - 0.5) ? 0.75 : 0;
    }
    const Vec place = uv * Vec(13, 6.5);
    // The body is divided into cells with one flower each, seven petals around the cell's centre
    // and spiral tendrils in the space outside them.
    const Vec offset = place - CellAt(place).centre;
    const double petals = 0.27 + 0.07 * std::cos(offset.angle() * 7);
    const double tendril = std::abs(std::sin(offset.length() * 13 + offset.angle()));
    return offset.length() < petals ? 0.6 + 0.4 * std::sin(offset.length() * 42)
                                    : Smooth(0.45, 0.25, tendril + 0.4 * Noise(place * 6));
}

// Makes a smooth curve from a flat list. An odd number left at the end is ignored, so five numbers
// make two points.
Path PairsOf(const std::vector<double>& numbers) {
    Path path;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        path.emplace_back(numbers[i], numbers[i + 1]);
    }
    return Spline(path);
}

// The curve is the profile from foot to lip, turned on a wheel. `handle` and `spout` list x,y,x,y...
// With `front` only the near half is drawn, over what the vessel holds.
void Vessel(Stage& stage, const Instruction& line, Random&) {
    const Path profile = line.Curve();
    const Ramp colours = line.Colours("c", "eef0ea,24459a");
    const std::string pattern = line.Text("pattern");
    const bool frontOnly = line.Has("front");
    // With `front`, u covers only the turn from 0.25 to 0.75, where depth is never negative. The
    // glaze uses the same value, so its pattern lines up with a whole vessel drawn before.
    const auto around = [=](double u) { return frontOnly ? 0.25 + u / 2 : u; };
    const Skin skin{
        .colour = [=](Vec uv) { return Mix(colours[0], colours[1], Ornament(pattern, {around(uv.x), uv.y})); },
        .gloss = line.Number("gloss", 0.8),
        .metal = line.Number("metal", 0)};
    // Lip, handle and spout share the gloss and metal but leave out the ornament.
    Skin plain = skin;
    plain.colour = [=](Vec) { return colours[0]; };
    CastShadow(stage, line, BoundsOf(profile).high.x * 0.9);
    Sculpture sculpture(stage, line.Number("pitch", eyeLevel / degree) * degree);
    const double flutes = line.Number("flutes", 0);

    sculpture.Add(
        96, 60,
        [&](double u, double v) {
            const Vec section = PointAt(profile, v);
            // Each flute swells the radius by up to 2.5 percent; without flutes the sine is 0 and
            // the section stays round.
            const Vec ring =
                Polar(around(u) * tau - pi / 2, section.x * (1 + 0.025 * std::abs(std::sin(around(u) * pi * flutes))));
            return Solid{ring.x, section.y, ring.y};
        },
        skin);
    // The lip is a thin ring of radius 1.1 around the profile's last point, which gives the open
    // edge some thickness.
    sculpture.Add(
        48, 6,
        [&](double u, double v) {
            const Vec section = profile.back() + Polar(v * tau, 1.1);
            return Solid{std::sin(around(u) * tau) * section.x, section.y, -std::cos(around(u) * tau) * section.x};
        },
        plain);
    if (line.Has("handle")) {
        sculpture.AddTube(PairsOf(line.Numbers("handle")), 0, 3.2, 2.6, plain);
    }
    if (line.Has("spout")) {
        sculpture.AddTube(PairsOf(line.Numbers("spout")), 0, 9, 3, plain);
    }
    // Everything was added to one sculpture before this, so the body hides the parts of handle and
    // spout that lie behind or inside it.
    sculpture.Draw();
}

// A fruit whose profile is the curve, ripening from the first colour to the last, `lying` at an angle.
void Fruit(Stage& stage, const Instruction& line, Random& random) {
    const Path profile = line.Curve();
    const Box box = BoundsOf(profile);
    const Ramp colours = line.Colours("c", "d8c050,c83020");
    const Vec seed = random.InDisc(30);
    const Vec streak = line.Point("streak", {1, 1});
    const double ribs = line.Number("ribs", 0);
    const double pitted = line.Number("pitted", 0.04);
    CastShadow(stage, line, box.high.x);
    // The stage must be placed before anything is added, as Add fixes the positions. The profile
    // is later centred on its middle, so the fruit turns about that; a lying one is lifted by
    // nearly its largest radius to rest on its side.
    stage.Place({0, line.Has("lying") ? -box.high.x * 0.95 : box.centre().y}, 100,
                line.Number("lying", random.Spread(16)) * degree);
    Sculpture sculpture(stage, eyeLevel + random(0, 0.3));
    // Ribs need finer steps to show their grooves: ten ribs get twelve steps each.
    sculpture.Add(ribs > 0 ? 120 : 36, 30,
                  [&](double u, double v) {
                      const Vec section = PointAt(profile, v);
                      // The noise is read along a circle, so the swelling at u of 0 and 1 agrees
                      // and leaves no seam. The root of the sine makes broad ribs with narrow
                      // grooves, from 0.07 below the plain radius to 0.03 above.
                      const double swell = 1 + 0.04 * Noise(Polar(u * tau) + seed + Vec(v, v)) +
                                           (ribs > 0 ? 0.1 * std::sqrt(std::abs(std::sin(u * pi * ribs))) - 0.07 : 0);
                      // The small extra radius keeps the ends open where the profile meets its
                      // axis, so normals can still be worked out there.
                      const Vec ring = Polar(u * tau - pi / 2, (section.x + 0.01) * swell);
                      return Solid{ring.x, section.y - box.centre().y, ring.y};
                  },
                  {.colour =
                       [=](Vec uv) {
                           const double ripeness = 0.55 + 0.6 * Noise(uv * Vec(3, 1.4) + seed) +
                                                   0.25 * Fractal(uv * Vec(12, 6) * streak + seed, 3);
                           return colours(ripeness) * (1 + pitted * Noise(uv * Vec(110, 55)));
                       },
                   .gloss = line.Number("gloss", 0.55)});
    if (line.Has("stalk")) {
        const Vec top(0, profile.back().y - box.centre().y);
        // It starts at the profile's top and bends sideways as it rises. Ribbed fruit get a
        // thicker root: ten ribs make it 6 wide in radius, narrowing to 2.4.
        sculpture.AddTube(
            Bow(top, top - Vec(0, line.Number("stalk", 0) * 0.7), top + Vec(0.35, -1) * line.Number("stalk", 0)), 0,
            2 + ribs * 0.4, 2.4, {.colour = [](Vec) { return Hex(0x5c4424); }});
    }
    sculpture.Draw();
}

// `n` berries of radius `r` heaped along the curve, in a bunch `w` wide at its two ends.
void Berries(Stage& stage, const Instruction& line, Random& random) {
    const Path spine = line.Curve();
    const Vec widths = line.Point("w", {24, 6});
    const double radius = line.Number("r", 6.5);
    const Ramp colours = line.Colours("c", "5a2a62,40245c,7a3058");
    if (!line.Has("aloft")) {
        stage.Fill(Ribbon(Spline({spine.front() + Vec(3, 5), spine.back() + Vec(3, 5)}), widths.x * 2, widths.y * 2),
                   (stage.light.shade * 0.2).Faded(0.5), {.soft = 3});
    }
    Sculpture sculpture(stage, 0);
    std::vector<Solid> placed;
    // The limit on attempts ends the search when the bunch is too crowded for `n`, which then gets
    // fewer berries.
    for (int attempt = 0; attempt < 2000 && std::ssize(placed) < line.Number("n", 60); ++attempt) {
        const double t = random();
        // Half a turn only, so berries lie on the side towards the viewer; the bunch narrows from
        // one width to the other along the curve.
        const Vec around = Polar(random(0, pi), Mix(widths.x, widths.y, t) * random(0.7, 1));
        const Vec at = PointAt(spine, t) + HeadingAt(spine, t).across() * around.x;
        const Solid centre{at.x, at.y, around.y};
        // Centres may come as close as 1.5 radii, 9.75 for a radius of 6.5, so neighbours press
        // into each other instead of merely touching.
        if (std::ranges::any_of(
                placed, [&](Solid other) { return (other - centre).Dot(other - centre) < Square(radius * 1.5); })) {
            continue;
        }
        placed.push_back(centre);
        const Colour colour = random.Vary(random.Pick(colours), 0.06);
        const Vec seed = random.InDisc(30);
        // The colour function copies its colour and seed, because Draw calls it long after this
        // turn of the loop has ended.
        sculpture.AddBall(
            centre, Solid{1, 1.08, 1} * (radius * random(0.88, 1.05)),
            {.colour = [=](Vec uv) { return Mix(colour, Hex(0xb8c0d8), Clamp(0.1 + 0.22 * Noise(uv * 4 + seed))); },
             .gloss = 0.8,
             .sheer = 0.3});
    }
    sculpture.Draw();
}

// A cloth that lies between its first two points and falls over the table's edge at the second, by `drop` at its two
// ends. With both points at one height it is a curtain.
void Cloth(Stage& stage, const Instruction& line, Random& random) {
    // Fewer than two points throws here, before anything is drawn.
    const Vec back = line.points.at(0);
    const Vec edge = line.points.at(1);
    const Vec drop = line.Point("drop", {60, 40});
    const Ramp colours = line.Colours("c", "f4eedc");
    const Vec seed = random.InDisc(30);
    const double folds = (edge.x - back.x) / line.Number("fold", 20);
    const double gather = line.Number("gather", 0);
    // The share of v that lies on the table; a curtain has none and hangs from the start.
    const double lying = edge.y > back.y ? 0.4 : 0;
    const bool checked = line.Has("checked");
    Sculpture sculpture(stage, 0);
    sculpture.Add(
        150, 60,
        [&](double u, double v) {
            // With 0.4 lying, v of 0.2 is halfway to the edge and not yet hanging, while 0.7 is
            // past the edge and halfway down. A curtain takes 1 here, which also avoids dividing
            // by zero.
            const double flat = lying > 0 ? Clamp(v / lying) : 1;
            const double hang = Clamp((v - lying) / (1 - lying));
            const double wave = Noise(Vec(u * folds + hang * (0.5 - u) * 1.6 + flat * 0.8, v * 1.1) + seed);
            // Folds are shallow on the table and deepen quickly below the edge, from 2.2 to 11.2
            // at the hem; a curtain has the same depth throughout.
            const double crease = (1 - Square(wave) * 2.4 + wave) * (lying > 0 ? 2.2 + 9 * std::sqrt(hang) : 12);
            // The far side is drawn in by 11 at each end, as if seen in perspective. A negative
            // `gather` pulls the right side inwards and a positive one the left, most strongly
            // about 0.7 of the way down.
            const double x = Mix(back.x, edge.x, u) + (1 - flat) * (0.5 - u) * 22 +
                             (wave * 5 + gather * (gather < 0 ? u : 1 - u) * std::sin(hang * 2.2)) * hang;
            // A crease lifts the cloth on the table but lowers it at the hem, so the factor goes
            // from -0.6 to 0.3 as it hangs.
            const double y =
                Mix(back.y, edge.y, flat) + hang * Mix(drop.x, drop.y, u) + crease * (hang * 0.3 - (1 - hang) * 0.6);
            return Solid{x, y, flat * (edge.y - back.y) * 1.5 + crease + Smooth(0, 0.15, hang) * 4};
        },
        {.colour =
             [=](Vec uv) {
                 // Two sets of stripes at half strength: crossing ones give the full second
                 // colour, single ones an even mix, and the rest the first colour.
                 const double check = (Fraction(uv.x * folds * 1.5) < 0.5) * 0.5 + (Fraction(uv.y * 9) < 0.5) * 0.5;
                 return Mix(colours[0], colours[1],
                            checked ? check : std::abs(uv.y - 0.9) < 0.018 || std::abs(uv.y - 0.85) < 0.006);
             },
         .gloss = line.Number("gloss", 0),
         .sheer = 0.2});
    sculpture.Draw();
}

// The second list names the source that holds the sculpting code which vessel, fruit, berries and
// cloth are drawn with.
const Subjects subjects({{"wall", Wall}, {"vessel", Vessel}, {"fruit", Fruit}, {"berries", Berries}, {"cloth", Cloth}},
                        {"subjects/sculpture.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
