// The plain shapes that motifs are made of, and the light that they stand in.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

void SetLight(Stage& stage, const Instruction& line, Random&) {
    Light& light = stage.light;
    light.sun = line.Has("sun") ? line.Tint("sun", "") * line.Number("power", 1.05) : light.sun;
    light.shade = line.Has("shade") ? line.Tint("shade", "") : light.shade;
    light.haze = line.Has("haze") ? line.Tint("haze", "") : light.haze;
    light.from = line.Point("from", light.from).unit();
    light.horizon = line.Number("horizon", light.horizon);
    light.lamps = line.Number("lamps", light.lamps ? 1 : 0) > 0;
}

// Colours run down the shape, or along `run=degrees`. `raw` ones are not lit; a `lamp` shines after dark.
Paint PaintOf(Stage& stage, const Instruction& line, const Path& path) {
    if (line.Has("lamp") && stage.light.lamps) {
        stage.pose.glow = 1;
        stage.pose.far *= 0.3;
        return Hex(0xffcf70);
    }
    Ramp ramp = line.Colours("c", "2a2228");
    const double side = line.Number("side", 0) * stage.sunward().x;
    for (Colour& stop : ramp.stops) {
        stop = line.Has("raw") ? stop : stage.Lit(stop, line.Number("lit", 0.8) + side * 0.55 - std::abs(side) * 0.3);
    }
    const Box box = BoundsOf(path);
    const Vec run = Polar(line.Number("run", 90) * degree);
    const Vec reach = run * ((std::abs(run.x) * box.size().x + std::abs(run.y) * box.size().y) / 2);
    const Paint paint = Gradient(ramp, box.centre() - reach, box.centre() + reach);
    if (!line.Has("grain")) {
        return paint;
    }
    const Vec grain = line.Point("grain", {});
    return [=, amount = line.Number("rough", 0.2)](Vec at) {
        return (paint.shader ? paint.shader(at) : paint.colour) *
               (1 + amount * Fractal({at.x / grain.x, at.y / grain.y}));
    };
}

// Draws the path `repeat` times, each a `step` further or turned `spin` degrees about the origin.
void Lay(Stage& stage, const Instruction& line, const Path& path, bool outline) {
    const Finish finish{.outline = outline && !line.Has("soft"),
                        .round = line.Number("round", 0),
                        .soft = line.Number("soft", 0),
                        .stencil = line.Has("stencil"),
                        .inside = line.Has("inside")};
    const Paint paint = PaintOf(stage, line, path);
    for (int i = 0; i < line.Number("repeat", 1); ++i) {
        const KeptPose kept(stage);
        stage.Place(line.Point("step", {}) * i, 100 * std::pow(line.Number("shrink", 1), i),
                    line.Number("spin", 0) * degree * i);
        stage.Fill(path, paint, finish);
    }
}

void Shape(Stage& stage, const Instruction& line, Random&) {
    const Path path = line.Curve(true);
    Lay(stage, line, line.Has("ragged") ? Roughened(path, line.Number("ragged", 0), 12) : path, true);
}

// Pairs of opposite corners.
void Boxes(Stage& stage, const Instruction& line, Random&) {
    for (std::size_t i = 0; i + 1 < line.points.size(); i += 2) {
        Lay(stage, line, Rectangle(line.points[i], line.points[i + 1]), true);
    }
}

// Pairs of a centre and its radii.
void Ovals(Stage& stage, const Instruction& line, Random&) {
    for (std::size_t i = 0; i + 1 < line.points.size(); i += 2) {
        Lay(stage, line, Oval(line.points[i], line.points[i + 1]), true);
    }
}

// `w` lists the widths at even steps along it.
void Stroke(Stage& stage, const Instruction& line, Random&) {
    Path widths;
    for (const double width : line.Has("w") ? line.Numbers("w") : std::vector{1.0}) {
        widths.emplace_back(width, 0);
    }
    const Path outline =
        Ribbon(line.Curve(), [&](double t) { return std::max(PointAt(widths, t).x, stage.pixel() * 0.6); });
    Lay(stage, line, outline, line.Has("edged"));
}

// Straight lines between pairs of points.
void Rods(Stage& stage, const Instruction& line, Random&) {
    const double width = line.Number("w", 1);
    for (std::size_t i = 0; i + 1 < line.points.size(); i += 2) {
        Lay(stage, line, Ribbon({line.points[i], line.points[i + 1]}, width, width), false);
    }
}

// Feathers or fins: `n` blades whose roots lie on the first two points and whose tips lie on the curve of the rest.
void Plumes(Stage& stage, const Instruction& line, Random& random) {
    const Path tips = Spline({line.points.begin() + 2, line.points.end()});
    const Ramp colours = line.Colours("c", "f4f0e6");
    const double count = line.Number("n", 9);
    const double width = line.Number("w", 5);
    for (int i = 0; i < count; ++i) {
        const double t = i / (count - 1);
        const Vec root = Mix(line.points[0], line.points[1], t);
        const Vec tip = PointAt(tips, t);
        const Path spine = Bow(root, Mix(root, tip, 0.5) + (tip - root).across() * line.Number("bend", 0.05), tip);
        Ramp lit = colours;
        const double light = random(0.62, 0.95);
        for (Colour& stop : lit.stops) {
            stop = stage.Lit(stop, light);
        }
        stage.Fill(
            Ribbon(spine,
                   [&](double along) { return width * std::sqrt(1.001 - std::pow(along, 5)) * Mix(0.7, 1, along); }),
            Gradient(lit, root, tip), {.outline = true, .round = 0.3});
    }
}

// A halo for each pair of a centre and its radii; a `lamp` has one only after dark.
void Halo(Stage& stage, const Instruction& line, Random&) {
    if (line.Has("lamp") && !stage.light.lamps) {
        return;
    }
    for (std::size_t i = 0; i + 1 < line.points.size(); i += 2) {
        stage.Shine(line.points[i], line.points[i + 1], line.Tint("c", "ffc870"));
    }
}

const Subjects subjects({{"light", SetLight},
                         {"shape", Shape},
                         {"box", Boxes},
                         {"oval", Ovals},
                         {"line", Stroke},
                         {"rods", Rods},
                         {"plumes", Plumes},
                         {"halo", Halo}});

}  // namespace
}  // namespace gorvex::baker::paint
