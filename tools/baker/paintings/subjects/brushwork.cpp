// What the ink painter's brush makes: the single stroke, and crags that rise out of the mist.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// The hairs of a brush drawn along the spine; the drier it is, the sooner they part.
void Drag(Stage& stage, const Path& spine, const std::function<double(double)>& width, Colour ink, double dry,
          Random& random) {
    const int hairs = 2 + Floor(std::max(width(0.2), width(0.6)) * 1.1);
    const double length = LengthOf(spine);
    for (int hair = 0; hair < hairs; ++hair) {
        const double across = (hair + 0.5) / hairs - 0.5;
        const double seed = random(0, 99);
        const Path track = Trace(4 + Floor(length / 2), [&](double t) {
            return PointAt(spine, t) + HeadingAt(spine, t).across() * (across * width(t));
        });
        const auto load = [&](double t) {
            const double wet = 1.1 - dry * (0.4 + t) + Noise({t * length / 22, seed}) * dry;
            return width(t) / hairs * 2 * Smooth(0, 0.7, wet);
        };
        stage.Fill(Ribbon(track, load), ink.Faded(0.8 + across * 0.4));
    }
}

// One stroke along the curve; `w` lists its widths, and `dry` runs from 0 to 1.
void Brush(Stage& stage, const Instruction& line, Random& random) {
    Path widths;
    for (const double width : line.Numbers("w")) {
        widths.emplace_back(width, 0);
    }
    Drag(
        stage, line.Curve(), [&](double t) { return PointAt(widths, t).x; }, line.Tint("c", "141414"),
        line.Number("dry", 0.5), random);
}

// One fold of rock under a skyline: a wash that pales downwards, strokes down its face, its outline and its moss.
void Fold(Stage& stage, const Path& skyline, double base, const Instruction& line, Random& random) {
    const double ink = line.Number("ink", 0.7);
    const Colour tone = line.Tint("c", "30383c");
    const Box box = BoundsOf(skyline);
    const Vec seed = random.InDisc(30);
    const auto presence = [&](Vec at) {
        return Smooth(base, Mix(base, box.low.y, 0.6), at.y + 14 * Noise(at * Vec(0.015, 0.05) + seed) + 8);
    };
    Path body = skyline;
    body.insert(body.end(), {{skyline.back().x, base}, {skyline.front().x, base}});
    stage.Fill(body, [&](Vec at) {
        const double veins = Fractal(Vec(at.x / 11 + Noise(at / 30), at.y / 36) + seed);
        const double shade = (ink < 0.4 ? 1.2 : 0.45) + veins * 0.55 + 0.4 * (at.x - box.centre().x) / box.size().x;
        return Mix(white, tone, Clamp(shade * ink * presence(at))).Faded(Smooth(0, 0.3, presence(at)));
    });
    if (ink < 0.4) {
        return;
    }
    const double length = LengthOf(skyline);
    for (int i = 0; i < length / 2.2; ++i) {
        const double t = random();
        const Vec top = PointAt(skyline, t);
        const Vec from = Mix(top, Vec(box.centre().x, base), Square(random()) * 0.6);
        const Vec fall = Vec((top.x - box.centre().x) / box.size().x * 0.7, 1) * random(6, 24);
        const Path stroke = Roughened(Bow(from, from + fall * Vec(0.9, 0.4), from + fall), 1.2, 7);
        const double width = random(0.4, 1.5);
        stage.Fill(Ribbon(stroke, [&](double along) { return width * std::sin(0.4 + along * 2.7); }),
                   black.Faded(ink * presence(from + fall) * random(0.15, 0.6)));
    }
    stage.Fill(
        Ribbon(skyline, [&](double t) { return ink * Clamp(1.5 + 2.4 * Noise({t * length / 14, seed.x}), 0.3, 4); }),
        [&](Vec at) { return black.Faded(ink * presence(at)); });
    for (int i = 0; i < length / 16; ++i) {
        const double t = random();
        const Vec tuft = PointAt(skyline, t);
        for (int dot = 0; std::abs(HeadingAt(skyline, t).x) > 0.45 && dot < 9; ++dot) {
            stage.Dab(tuft + random.InDisc() * Vec(7, 3.5), Vec(1.9, 0.9) * random(0.6, 1.2), random.Spread(0.3),
                      black.Faded(ink * presence(tuft) * random(0.4, 1)));
        }
    }
}

// A mountain under the curve that is lost in mist at `base`, with `folds` lesser ones before it.
// With `ink` under 0.4 it is a distant wash without lines.
void Crag(Stage& stage, const Instruction& line, Random& random) {
    const Path outline = line.Curve();
    const Box box = BoundsOf(outline);
    const double base = line.Number("base", box.high.y);
    const double folds = line.Number("folds", line.Number("ink", 0.7) < 0.4 ? 0 : 4);
    Fold(stage, Roughened(Roughened(outline, 5, 26), 1.5, 7), base, line, random);
    for (int i = 0; i < folds; ++i) {
        const double scale = Mix(0.72, 0.42, i / folds);
        const Vec foot(box.centre().x + (i % 2 * 2 - 1) * box.size().x * random(0.08, 0.24), base);
        Path lesser = outline;
        for (Vec& point : lesser) {
            point = foot + (point - Vec(box.centre().x, base)) * Vec(scale * 0.85, scale * 1.12);
        }
        Fold(stage, Roughened(Roughened(lesser, 5, 22), 1.5, 7), base, line, random);
    }
}

const Subjects subjects({{"brush", Brush}, {"crag", Crag}});

}  // namespace
}  // namespace gorvex::baker::paint
