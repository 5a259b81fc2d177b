// The repeating forms of the decorative arts: rays, waves, borders, stars and stepped towers.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// `n` wedges about the origin in the colours of `c` by turns, `r` long.
void Sunburst(Stage& stage, const Instruction& line, Random&) {
    const Ramp colours = line.Colours("c", "ffffff30,ffffff00");
    const double count = line.Number("n", 24);
    const double radius = line.Number("r", 600);
    stage.pose.detail = 0.3;
    for (int i = 0; i < count; ++i) {
        Path wedge = Trace(6, [&](double t) { return Polar((i + t * 1.02 - 0.5) * tau / count - pi / 2, radius); });
        wedge.emplace_back();
        stage.Fill(wedge, colours[i]);
    }
}

// The height of a wave of the given form, from about -1 to 1, with one crest to the unit.
double Profile(const std::string& form, double at) {
    const double across = Fraction(at) * 2 - 1;
    if (form == "scallop") {
        return 1 - 2 * std::sqrt(1 - across * across);
    }
    if (form == "crest") {
        return 1 - 2 * across * across;
    }
    if (form == "zigzag") {
        return 2 * std::abs(across) - 1;
    }
    return std::sin(at * tau) + (form == "hill" ? Noise({at * 1.3, 0.5}) : 0);
}

// `n` overlapping rows of waves between the heights `y`, each `wave=length,height`, in the `form` sine, hill, scallop,
// crest or zigzag. They run through `c`, or with `turns` take its colours by turns, and hang from the top with `up`.
void Bands(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "78c0d8,184880");
    const Vec heights = line.Point("y", {200, 290});
    const Vec wave = line.Point("wave", {60, 4});
    const std::string form = line.Text("form", "sine");
    const double count = line.Number("n", 5);
    const double way = line.Has("up") ? -1 : 1;
    const double width = stage.size().x + 20;
    stage.pose.detail = 0.3;
    for (int i = 0; i < count; ++i) {
        const double t = i / std::max(1.0, count - 1);
        const double level = Mix(heights.x, heights.y, t);
        const double phase = form == "hill" ? random(0, 40) : i * 0.5;
        const double scale = Mix(1, line.Number("grow", 1), t);
        Path edge = Trace(400, [&](double along) {
            const double x = along * width - 10;
            return Vec(x, level + way * wave.y * scale * Profile(form, x / wave.x / scale + phase));
        });
        const Path crest = edge;
        edge.insert(edge.end(), {{width, level + way * 420}, {-10, level + way * 420}});
        const Colour colour = line.Has("turns") ? colours[i] : colours(t);
        stage.Fill(edge, Gradient({{colour, colour * line.Number("fall", 1)}}, {0, level}, {0, level + way * 40}),
                   {.outline = true});
        if (line.Has("rim")) {
            stage.Line(crest, line.Tint("rim", ""), 1.6 * scale);
        }
    }
}

// Covers all of the stage but a hole, which must run clockwise.
void Surround(Stage& stage, Path hole, Colour colour) {
    hole.insert(hole.end(), {hole.front(), {-900, -900}, {-900, 900}, {900, 900}, {900, -900}, {-900, -900}});
    stage.Fill(hole, colour);
}

// `n` sheets with ever wider holes about the origin, from the radii of the first point to those of the second.
// Their edges wander by `wave`, or are cut into `lobes`.
void Aperture(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "78c0d8,184880");
    const double count = line.Number("n", 4);
    const double wave = line.Number("wave", 0.08);
    const double lobes = line.Number("lobes", 0);
    for (int i = 0; i < count; ++i) {
        const double t = i / std::max(1.0, count - 1);
        const Vec radii = Mix(line.points.at(0), line.points.at(1), t);
        const Vec seed = random.InDisc(30);
        const auto edge = [&](double along) {
            const Vec way = Polar(along * tau);
            const double bump = lobes > 0 ? Profile("scallop", along * lobes + i * 0.5) / 2 : Noise(way * 1.7 + seed);
            return way * radii * (1 + wave * bump);
        };
        Surround(stage, Trace(480, edge), colours(t));
    }
}

// A band `w` wide along the closed curve, in blocks `step` long of the colours `c` by turns, each with a `bead` or a
// `tooth` of that colour. `outside` fills all that lies beyond a clockwise curve.
void Border(Stage& stage, const Instruction& line, Random&) {
    Path course = line.Has("ring") ? Oval(line.points.at(0), line.points.at(1)) : line.Curve(true);
    if (line.Has("outside")) {
        Surround(stage, course, line.Tint("outside", ""));
    }
    course.push_back(course.front());
    const double width = line.Number("w", 10);
    Path even;
    double owed = 0;
    for (std::size_t i = 1; i < course.size(); ++i) {
        const Vec leg = course[i] - course[i - 1];
        for (; owed < leg.length(); owed += 0.5) {
            even.push_back(course[i - 1] + leg.unit() * owed);
        }
        owed -= leg.length();
    }
    const Ramp colours = line.Colours("c", "c02030,f0c040");
    const double count = 2 * std::round(LengthOf(even) / line.Number("step", 20) / 2);
    for (int i = 0; i < count; ++i) {
        const Path block = Trace(6, [&](double t) { return PointAt(even, (i + t * 1.03) / count); });
        stage.Fill(Ribbon(block, width, width), colours[i]);
        const Vec inwards = HeadingAt(block, 0.5).across() * (width / 2);
        if (line.Has("bead")) {
            stage.Fill(Oval(PointAt(block, 0.5), Vec(0.32, 0.32) * width), line.Tint("bead", ""));
        }
        if (line.Has("tooth")) {
            stage.Fill({block.front() - inwards, block.back() - inwards, PointAt(block, 0.5) + inwards},
                       line.Tint("tooth", ""));
        }
    }
    for (const Vec corner : line.Has("sharp") ? line.points : Path()) {
        const Vec half = Vec(0.6, 0.6) * width;
        stage.Fill(Rectangle(corner - half, corner + half), colours[0]);
        stage.Fill(Oval(corner, half * 0.6), line.Tint("bead", line.Text("tooth", "ffffff")));
    }
}

// A star 100 across with `n` points, `waist` wide between them; a second colour shades one side of each point.
void Star(Stage& stage, const Instruction& line, Random&) {
    const Ramp colours = line.Colours("c", "ffe070");
    const int count = Floor(line.Number("n", 5));
    Path rim;
    for (int i = 0; i < 2 * count; ++i) {
        rim.push_back(Polar(i * pi / count - pi / 2, i % 2 == 0 ? 50 : line.Number("waist", 21)));
    }
    stage.Fill(rim, colours[0], {.outline = true});
    for (int i = 0; colours.stops.size() > 1 && i < count; ++i) {
        stage.Fill({{}, rim[2 * i], rim[2 * i + 1]}, colours[1]);
    }
}

// One tower on `foot`: `steps` setbacks, a lit and a shaded face, and rows of windows.
void DrawTower(Stage& stage, const Instruction& line, Vec foot, Vec size, int steps, Random& random) {
    const Ramp walls = line.Colours("c", "4060a0,182850");
    const Colour lamp = line.Tint("lamps", "ffd878");
    const double pitch = line.Number("pitch", 4.5);
    for (int step = steps - 1; step >= 0; --step) {
        const double half = size.x / 2 * (1 - 0.85 * step / steps);
        const double top = foot.y - size.y * Mix(0.6, 1, std::pow(step / std::max(1.0, steps - 1.0), 0.8));
        stage.Fill(Rectangle({foot.x - half, top}, {foot.x + half, foot.y}),
                   Gradient(walls, {0, top}, {0, top + size.y * 0.7}));
        stage.Fill(Rectangle({foot.x + half * 0.45, top}, {foot.x + half, foot.y}), black.Faded(0.3));
        stage.Fill(Rectangle({foot.x - half, top}, {foot.x + half, top + pitch * 0.2}), Mix(walls[0], lamp, 0.6));
        const KeptPose kept(stage);
        stage.pose.glow = 0.5;
        for (double x = foot.x - half + pitch * 0.4; x < foot.x + half - pitch * 0.6; x += pitch) {
            for (double y = top + pitch; y < foot.y - pitch; y += pitch * 1.3) {
                const bool lit = random.Chance(line.Number("lit", 0.45));
                stage.Fill(Rectangle({x, y}, {x + pitch * 0.42, y + pitch * 0.85}),
                           lit ? lamp.Faded(random(0.5, 1)) : black.Faded(0.18));
            }
        }
    }
}

// A tower 100 high and `w` wide under a spire.
void Skyscraper(Stage& stage, const Instruction& line, Random& random) {
    stage.Fill({{-1, -85}, {0, -104}, {1, -85}}, line.Tint("lamps", "ffd878"));
    DrawTower(stage, line, {}, {line.Number("w", 26), 88}, Floor(line.Number("steps", 5)), random);
}

// `n` towers along the curve, between the heights `h`.
void Skyline(Stage& stage, const Instruction& line, Random& random) {
    const Path street = line.Curve();
    const Vec heights = line.Point("h", {50, 120});
    const double count = line.Number("n", 12);
    for (int i = 0; i < count; ++i) {
        const Vec size(LengthOf(street) / count * random(1.1, 1.5), random(heights.x, heights.y));
        DrawTower(stage, line, PointAt(street, Fraction(i * 0.618)), size, Floor(random(2, 5)), random);
    }
}

const Subjects subjects({{"sunburst", Sunburst},
                         {"bands", Bands},
                         {"aperture", Aperture},
                         {"border", Border},
                         {"star", Star},
                         {"skyscraper", Skyscraper},
                         {"skyline", Skyline}});

}  // namespace
}  // namespace gorvex::baker::paint
