// What belongs to a manner more than to nature: metal leaf, cloud bands, whirls, washes and seals.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// Each square gets a tone and a tilt of its own from hashes of its place, so the same spot always
// looks the same. Rows are shifted a little, which keeps the upright seams from lining up. Seams
// are pushed towards the end of the ramp, the dark one for gold.
Colour LeafAt(const Ramp& metal, Vec at, double square) {
    const int row = Floor(at.y / square);
    const Vec place(at.x / square + Hash(row, 5) * 0.1, at.y / square);
    const double seam = std::min(Fraction(place.x), Fraction(place.y)) + 0.02 * Noise(at / 4);
    const double sheen = 0.45 + 0.36 * Noise(at / 170 + Vec(3.3, 0.4)) + 0.17 * (Hash(Floor(place.x), row) - 0.5) +
                         0.13 * Fractal(at * Vec(0.07, 0.25), 4);
    return metal(sheen + 0.14 * (Fraction(place.x) - Fraction(place.y)) * (Hash(row, Floor(place.x)) - 0.5) +
                 0.13 * Smooth(0.06, 0.02, seam));
}

constexpr const char* gold = "f8e6a4,e2bc60,b4842e";

// A ground of squares of gold leaf, or of another metal's `c`.
void Gilding(Stage& stage, const Instruction& line, Random&) {
    const Ramp metal = line.Colours("c", gold);
    stage.Fill(Rectangle({}, stage.size()), [&](Vec at) { return LeafAt(metal, at, 33); });
}

// A scalloped cloud of metal leaf, 100 wide.
void GiltCloud(Stage& stage, const Instruction& line, Random& random) {
    Ramp metal = line.Colours("c", "fff8d0,f8e098,dcb458");
    const Vec seed = random.InDisc(30);
    // The noise is read at points on a circle, so the outline meets itself where `t` wraps round.
    // The sine's absolute value adds 22 scallops.
    const Path outline = Trace(320, [&](double t) {
        const Vec round = Polar(t * tau);
        return round * Vec(50, 11 + 7 * Noise(round * 1.6 + seed)) + round * (2.2 * std::abs(std::sin(t * pi * 22))) +
               Vec(0, 3 * Noise(seed + Vec(round.x * 2, 0)));
    });
    stage.pose.inked = false;
    // A darker, softer copy goes underneath and shows around the rim.
    stage.Fill(outline, (metal(1) * metal(1) * 0.55).Faded(0.8), {.soft = 1.3});
    stage.Fill(outline, [&](Vec at) {  // Raised in a lattice of small studs, which sets it off from the flat ground.
        // The studs are measured in the picture and not in the cloud, so they keep their size when
        // it is scaled.
        const Vec place = stage.ToPixels(at) / pixelsPerUnit;
        const double stud = std::sin(place.x * 0.9 + place.y * 1.3) * std::sin(place.x * 0.9 - place.y * 1.3);
        return metal(0.35 + at.y * 0.018 + stud * 0.17 + 0.15 * Fractal(place / 30));
    });
}

// Stepped bars of mist, 100 wide.
void MistBars(Stage& stage, const Instruction& line, Random& random) {
    const Paint paint = Gradient(line.Colours("c", "fbefd6,fbefd6,f3c8a8"), {0, -8}, {0, 10});
    const auto bar = [&](double left, double right, double y, double half) {
        // Half a turn around the right end and half around the left, joined by the straight sides.
        stage.Fill(Trace(41, [&](double t) { return Vec(t < 0.5 ? right : left, y) + Polar(t * tau - pi / 2, half); }),
                   paint);
    };
    // One shift shortens the upper bar and moves the start of the lower one. Even at 22 they run
    // from -48 to 26 and from -17 to 50, so the middle bar still touches both.
    const double shift = random(8, 22);
    bar(-48, 48 - shift, -5, 3);
    bar(-14, 14, 0, 3);
    bar(-48 + shift * 1.4, 50, 4.6, 2.7);
}

// A whirl 100 across that turns the brush around it and rings itself with `c`, from the centre outwards.
void Whirl(Stage& stage, const Instruction& line, Random&) {
    const Ramp colours = line.Colours("c", "fff6c8,f8d060,8cc0c8c0,3c64b000");
    const double arms = line.Number("arms", 0);
    stage.pose.foot = stage.light.horizon * pixelsPerUnit;
    stage.pose.detail = 0.3;
    stage.Over({{-70, -70}, {70, 70}}, [&](int x, int y, Vec at) {
        const double radius = at.length() / 50;
        if (radius > 1.35) {
            return;
        }
        // With `arms` the rings wind into spirals. It should be a whole number, or the bands will
        // not meet where the angle wraps round.
        const double band = std::sin(radius * 19 + at.angle() * arms);
        stage.Put(x, y,
                  colours(radius + band * (arms > 0 ? 0.25 : 0.1) * Smooth(0.1, 0.35, radius))
                      .Faded(Smooth(1.1, 0.85, radius)));
        // A quarter turn from the line to the centre makes the brush circle it, and arms tilt it a
        // little. The colour has faded out by a radius of 1.1, but the brush is turned as far as
        // 1.35.
        stage.marks(x, y).flow = (stage.ToPixels(at) - stage.pose.origin).angle() + pi / 2 + arms * 0.14;
    });
}

// A current `w` wide that carries the brush along its curve and streaks the sky with `c`.
void Current(Stage& stage, const Instruction& line, Random& random) {
    const Path spine = line.Curve();
    const Ramp colours = line.Colours("c", "e2f7d0,70d0c0,3a8bd0");
    const double width = line.Number("w", 24);
    const double seed = random(0, 50);
    // Each pixel searches these few points instead of the whole curve.
    Path coarse = Trace(48, [&](double t) { return PointAt(spine, t); });
    const Box box = BoundsOf(spine);
    stage.Over({box.low - Vec(width, width) * 2.4, box.high + Vec(width, width) * 2.4}, [&](int x, int y, Vec at) {
        // The last point is left out, because the heading is taken from the nearest one to the
        // next.
        const auto nearest = std::ranges::min_element(coarse.begin(), coarse.end() - 1, {},
                                                      [&](Vec point) { return (point - at).Dot(point - at); });
        const Vec heading = (nearest[1] - nearest[0]).unit();
        const double t = static_cast<double>(nearest - coarse.begin()) / 48;
        const double across = (at - *nearest).Dot(heading.across()) / width;
        const double distance = (at - *nearest).length() / width;
        if (distance > 2.4) {
            return;
        }
        stage.pose.detail = 0.2;
        // Colour thins out away from the spine and towards both ends. The noise varies faster
        // across than along, which draws it into streaks.
        stage.Put(x, y,
                  colours(std::abs(across) + 0.5 * Noise({across * 4 + seed, t * 7}))
                      .Faded(Bell(distance * 1.1) * Smooth(-0.05, 0.12, std::min(t, 1 - t))));
        stage.marks(x, y).flow = heading.angle();
    });
}

// A stain of colour within a box (two points), an `oval` or the curve. It glazes what lies under it unless it is
// `opaque`, pools at its rim and creeps into the canvas by `bleed`.
void Stain(Stage& stage, const Instruction& line, Random& random) {
    // With `w` the curve stays open and becomes a ribbon, thinner at its ends; without it the
    // curve is closed and filled.
    Path outline = line.Has("oval")          ? Oval(line.points.at(0), line.points.at(1))
                   : line.points.size() == 2 ? Rectangle(line.points[0], line.points[1])
                                             : line.Curve(!line.Has("w"));
    if (line.Has("w")) {
        outline =
            Ribbon(outline, [width = line.Number("w", 0)](double t) { return width * (0.3 + 0.7 * std::sin(t * pi)); });
    }
    const Box box = BoundsOf(outline);
    const Vec run = Polar(line.Number("run", 90) * degree);
    // The box's extent along `run`, so that the ramp spans it once: a box 40 wide and 100 high run
    // at 90 degrees gives 100.
    const double length = std::abs(run.x) * box.size().x + std::abs(run.y) * box.size().y;
    const Ramp colours = line.Colours("c", "e04830");
    const double bleed = line.Number("bleed", 1);
    const bool opaque = line.Has("opaque");
    const Vec seed = random.InDisc(30);
    for (Vec& point : outline) {
        point = stage.ToPixels(point);
    }
    // A `bleed` of 1 blurs by 12 pixels, and the mask gets twice that as a margin for the colour
    // to creep into.
    const int radius = 5 + Floor(bleed * 7);
    Mask mask = Rasterise(outline, stage.picture.width(), stage.picture.height(), 2 * radius);
    mask.cover.Blurred(radius).Each([&](int column, int row, float level) {
        const int x = mask.left + column;
        const int y = mask.top + row;
        if (level < 0.01F || !stage.picture.Holds(x, y)) {
            return;
        }
        const Vec at = stage.FromPixels({x, y});
        const Vec place = Vec(x, y) / 90 + seed;
        // Wet places get a wide, soft edge, and dry ones a sharp edge with the darker rim.
        const double wetness = Smooth(-0.1, 0.6, Noise(place * 0.6) + bleed * 0.25 - 0.3);
        // The noise frays the edge, but dies away where there is hardly any cover, so no specks
        // appear outside.
        const double inside = level - 0.4 + 0.42 * Fractal(place * 1.7, 6) * Smooth(0, 0.15, level);
        const double cloud = Fractal(place * 0.8 + Vec(5, 9), 5);
        const double strength = Smooth(-0.25 * wetness, 0.025 + 0.4 * wetness, inside) *
                                (0.9 + 0.22 * cloud + 0.35 * (1 - wetness) * Smooth(0.25, 0, inside));
        const Colour colour = colours(0.5 + (at - box.centre()).Dot(run) / length + cloud * 0.22);
        Colour& canvas = stage.picture(x, y);
        // Opaque colour is first brought back to full strength, so that its alpha counts once, as
        // the weight; the tiny addend guards against an alpha of nought. A glaze multiplies
        // instead, and white leaves the canvas as it was.
        canvas = opaque ? Mix(canvas, colour.Faded(1 / (colour.a + 1e-6)), Clamp(strength * colour.a))
                        : canvas * Mix(white, colour, strength * colour.a);
    });
}

// A painter's red seal, 100 high, with a maze of strokes for its letters.
void Seal(Stage& stage, const Instruction& line, Random&) {
    // Seeded by the name and not by the scene, so the same `of` always carves the same seal.
    Random carving(line.Text("of"));
    const Colour red = Hex(0xc23a28).Faded(0.92);
    stage.Fill(
        Roughened(line.Has("round") ? Oval({}, {50, 50}) : Path{{-46, -46}, {46, -46}, {46, 46}, {-46, 46}, {-46, -46}},
                  2, 30),
        red);
    for (int i = 0; i < 24; ++i) {
        // Twelve places, three across and four down, span -28 to about 28. The second dozen swaps
        // x and y to make the upright strokes.
        const Vec from(-28 + 18.6 * (i % 12 % 3), -28 + 18.6 * (i % 12 / 3));
        const Path stroke{from, from + Vec(18.6, 0)};
        if (carving.Chance(0.62)) {
            stage.Line(i < 12 ? stroke : Path{{from.y, from.x}, {from.y, from.x + 18.6}}, Hex(0xf4dcb8), 6);
        }
    }
}

// The functions share one signature, which is why some take a Random they leave unnamed.
const Subjects subjects({{"gilding", Gilding},
                         {"gilt-cloud", GiltCloud},
                         {"mist-bars", MistBars},
                         {"whirl", Whirl},
                         {"current", Current},
                         {"stain", Stain},
                         {"seal", Seal}});

}  // namespace
}  // namespace gorvex::baker::paint
