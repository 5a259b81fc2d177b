// The ground: hills, fields, roads and meadows, all in the perspective of the scene's horizon.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// 0 at the horizon and 1 at the bottom of the picture.
double Nearness(const Stage& stage, double y) {
    return std::max(0.0, y - stage.light.horizon) / (stage.size().y - stage.light.horizon);
}

// Where a point of the picture lies on the level ground.
Vec OnGround(const Stage& stage, Vec at) {
    return Vec((at.x - stage.size().x / 2) / 110, 2.6) / (Nearness(stage, at.y) + 0.16);
}

// All that lies under a skyline, down to `base` or the bottom of the picture; `closed` takes the curve as it is.
Path Territory(const Stage& stage, const Instruction& line, const Path& skyline) {
    Path outline = skyline;
    if (!line.Has("closed")) {
        const double base = line.Number("base", stage.size().y + 5);
        outline.insert(outline.end(), {{skyline.back().x, base}, {skyline.front().x, base}});
    }
    return outline;
}

Path Skyline(const Instruction& line) {
    return Roughened(line.Curve(line.Has("closed")), line.Number("rough", 1.2), 22);
}

// `c` runs from the skyline down; `dapple` is the play of light and shade over it.
void Land(Stage& stage, const Instruction& line, Random& random) {
    const Path skyline = Skyline(line);
    const Path outline = Territory(stage, line, skyline);
    const Box box = BoundsOf(outline);
    const Ramp colours = line.Colours("c", "a9b858,6a9040,3c6434");
    const double dapple = line.Number("dapple", 0.5) * (stage.manner.flat ? 0.15 : 1);
    const Vec seed = random.InDisc(30);
    const Path crest = line.Curve();
    const bool closed = line.Has("closed");
    const double light = line.Number("lit", 0.75);
    if (!line.Has("foot")) {
        stage.pose.foot = box.high.y * pixelsPerUnit;
    }
    stage.pose.detail = line.Number("detail", 0.3);
    const auto turf = [&](Vec at) {
        const double top = closed ? box.low.y : HeightAt(crest, at.x);
        const double down = (at.y - Mix(top, box.low.y, 0.35)) / box.size().y;
        const double lean =
            closed ? 0 : (HeightAt(crest, at.x + 14) - HeightAt(crest, at.x - 14)) / 28 * Clamp(1 - down);
        const Vec place =
            Vec(at.x / (45 + 40 * down), std::log(down + 0.3) * (2 + box.size().y / 28) + (box.low.y - top) * 0.01) +
            seed;
        stage.pose.flow = std::atan(lean);
        return stage.Lit(colours(down + dapple * 0.35 * Fractal(place * 2.1, 5)),
                         light + dapple * (Fractal(place, 3) * 0.9 + lean * stage.light.from.x));
    };
    stage.Fill(outline, turf);
    stage.Contour(skyline);
}

// A patchwork of the colours in `c`, with furrows and hedges.
void Fields(Stage& stage, const Instruction& line, Random& random) {
    const Path skyline = Skyline(line);
    const Ramp crops = line.Colours("c", "d8b848,8aa848,5c8840,c89850,b8c060");
    const Colour hedge = line.Tint("hedge", "34542c");
    const Vec seed = random.InDisc(30);
    const Vec axis = Polar(line.Number("angle", 25) * degree, line.Number("scale", 0.8));
    const auto patch = [&](Vec at) {
        const Vec ground = OnGround(stage, at + Vec(0, 5 * Noise(at / 90 + seed))).Along(axis) + seed;
        const Vec plot(ground.x + Hash(Floor(ground.y), 3), ground.y);
        const double chance = Hash(Floor(plot.x), Floor(plot.y));
        const double furrow = std::sin((chance < 0.5 ? plot.x : plot.y) * 75) * Smooth(0.1, 0.5, Nearness(stage, at.y));
        const Colour crop = stage.Lit(crops[Floor(chance * 97)], 0.8 + furrow * 0.16 + Fractal(ground * 2, 3) * 0.25);
        const double edge = std::min(Fraction(plot.x), Fraction(plot.y)) + 0.03 * Noise(at / 2.5);
        stage.pose.flow = chance - 0.5;
        return Mix(Mix(crop, stage.Lit(hedge, 0.5), Smooth(0.06, 0.04, edge)), stage.light.haze,
                   0.45 * Smooth(0.35, 0, Nearness(stage, at.y)));
    };
    stage.Fill(Territory(stage, line, skyline), patch);
    stage.Contour(skyline);
}

// A road along the curve, `w` wide at its far and its near end.
void Road(Stage& stage, const Instruction& line, Random& random) {
    const Path spine = line.Curve();
    const Box box = BoundsOf(spine);
    const Vec widths = line.Point("w", {4, 90});
    Path outline;
    for (const Vec point : spine) {
        const Vec half(Mix(widths.x, widths.y, (point.y - box.low.y) / box.size().y) / 2, 0);
        outline.push_back(point + half);
        outline.insert(outline.begin(), point - half);
    }
    const Ramp colours = line.Colours("c", "ecd8b0,d0a878");
    const double dapple = line.Number("dapple", 0.5);
    const Vec seed = random.InDisc(30);
    stage.Fill(Roughened(outline, stage.manner.flat ? 0.6 : 1.8, 9),
               [&](Vec at) {
                   const double shade = Smooth(-0.1, 0.25, Fractal(OnGround(stage, at) * Vec(1.3, 3.5) + seed, 4));
                   return stage.Lit(colours((at.y - box.low.y) / box.size().y), 0.95 - shade * dapple);
               },
               {.outline = true});
}

bool Encloses(const Path& outline, Vec point) {
    bool inside = false;
    for (std::size_t i = 0, before = outline.size() - 1; i < outline.size(); before = i++) {
        const Vec from = outline[before];
        const Vec to = outline[i];
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < Mix(from.x, to.x, (point.y - from.y) / (to.y - from.y))) {
            inside = !inside;
        }
    }
    return inside;
}

// Grass `h` high at the front within the polygon, with a share `bloom` of it flowering in drifts of `flowers`.
// `rows=x` plants it in rows, one colour each, that meet on the horizon at x.
void Meadow(Stage& stage, const Instruction& line, Random& random) {
    const Path outline = line.points.size() == 2 ? Rectangle(line.points[0], line.points[1]) : line.points;
    const Box box = BoundsOf(outline);
    const Ramp grass = line.Colours("c", "3c6434,7ba044,c4cc68");
    const Ramp flowers = line.Colours("flowers", "e03828");
    const double bloom = line.Number("bloom", line.Has("flowers") ? 0.3 : 0);
    const double height = line.Number("h", 14);
    const double radius = line.Number("r", 2.4);
    const double wind = line.Number("wind", 0.15);
    const double count = line.Number("n", 5000);
    const bool inRows = line.Has("rows");
    const Vec seed = random.InDisc(30);
    for (int i = 0; i < count; ++i) {
        const Vec at = box.low + box.size() * Vec(random(), std::pow(i / count, 1.5));
        // The patch thins out at its sides instead of ending in a line.
        if (!Encloses(outline, {Clamp(at.x + random.Spread(14), 1, stage.size().x - 1), at.y})) {
            continue;
        }
        const double scale = 0.1 + Nearness(stage, at.y);
        const Vec ground = OnGround(stage, at) + seed;
        const double row = inRows ? (at.x - line.Number("rows", 0)) / (scale - 0.07) / line.Number("gap", 70) + 100 : 0;
        const double drift = inRows ? (Fraction(row) < 0.68 ? 1 : -1) : Noise(ground * 1.3) * 1.6;
        const double light = 0.7 + 0.4 * Noise(ground * 0.7) + random.Spread(0.2);
        const Vec tip =
            at + Vec(wind + 0.3 * Noise(ground * 2) + random.Spread(0.25), -1) * (height * scale * random(0.5, 1));
        stage.pose.foot = at.y * pixelsPerUnit;
        stage.pose.flow = (tip - at).angle();
        stage.pose.detail = 0.4;
        stage.Dab(Mix(at, tip, 0.5), {(tip - at).length() / 2, 0.2 + 0.5 * scale}, stage.pose.flow,
                  stage.Lit(grass(light - 0.2 + random.Spread(0.25)), light));
        if (random.Chance(bloom * (1 + drift))) {
            const Colour petal = inRows ? flowers[Floor(row / line.Number("band", 1))]
                                        : flowers[Floor(20 + Noise(ground) * 3 + random(0, 1.6))];
            stage.pose.detail = 0.85;
            stage.pose.flow = 0;
            stage.Dab(tip, Vec(1, line.Number("spike", 0.75)) * (radius * scale * random(0.6, 1.2)), random.Spread(0.3),
                      stage.Lit(random.Vary(petal, 0.08), light + 0.2));
        }
    }
}

const Subjects subjects({{"land", Land}, {"fields", Fields}, {"road", Road}, {"meadow", Meadow}});

}  // namespace
}  // namespace gorvex::baker::paint
