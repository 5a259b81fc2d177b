// Plants drawn leaf by leaf, as the herbalist and the village painter draw them.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// A leaf folded along its rib, `breadth` of its length wide, with `teeth` on its edge and as many `veins`.
void DrawBlade(Stage& stage, const Instruction& line, Vec root, Vec tip, Colour colour, Random& random) {
    // The blade is drawn as two halves that share the rib, so a fold shows between them. The rib
    // is curved first and the edge is then measured outwards from it, so the whole leaf follows
    // its bend.
    const double length = (tip - root).length();
    const double bend = random.Spread(line.Number("bend", 0.16));
    const Path rib = Spline(Bow(root, Mix(root, tip, 0.5) + (tip - root).across() * bend, tip));
    const double half = line.Number("breadth", 0.42) * length / 2;
    const double teeth = line.Number("teeth", 0);
    const double veins = line.Number("veins", 0);
    // `t` runs from 0 at the root to 1 at the tip, and `side` scales the width and picks the half.
    // The sine is nought at both ends, which closes the leaf to a point. The power moves the
    // widest place towards the root, to t = 0.42. With teeth the width climbs from 0.9 to 1.03 and
    // drops back, so each tooth points to the tip.
    const auto edge = [&](double t, double side) {
        const double width =
            half * std::sin(pi * std::pow(t, 0.8)) * (teeth > 0 ? 0.9 + 0.13 * Fraction(t * teeth) : 1);
        return PointAt(rib, t) + HeadingAt(rib, t).across() * (width * side);
    };
    for (const double side : {-1, 1}) {
        // Teeth need the closer sampling, or their sudden drops would be cut off.
        Path blade = Trace(teeth > 0 ? 90 : 20, [&](double t) { return edge(t, side); });
        // The edge runs from root to tip, so the rib is added backwards to close the half.
        blade.insert(blade.end(), rib.rbegin(), rib.rend());
        const Colour face = colour * (side < 0 ? 1.1 : 0.84);
        const Ramp fold{{face * 0.72, face, Screen(face, Hex(0x282c10))}};
        stage.Fill(blade, Gradient(fold, PointAt(rib, 0.4), edge(0.5, side)), {.outline = true});
        for (int i = 0; i < veins; ++i) {
            // Four veins start at 0.08, 0.28, 0.48 and 0.68 of the rib. The last offset, 0.17,
            // still keeps their ends short of the tip.
            const double t = (i + 0.4) / veins * 0.8;
            const Path vein = Bow(PointAt(rib, t), edge(t + 0.05, side * 0.55), edge(t + 0.17, side * 0.9));
            stage.Fill(Ribbon(vein, length * 0.022, length * 0.004), (face * 0.55).Faded(0.35));
            stage.Fill(Ribbon(vein, length * 0.008, length * 0.002), Screen(face, Hex(0x606840)).Faded(0.44));
        }
    }
    // The rib comes last, over the seam of the halves and the starts of the veins.
    if (veins > 0) {
        stage.Fill(Ribbon(rib, length * 0.022, length * 0.004), Screen(colour, Hex(0x687040)));
    }
}

// A stem `w` thick along the curve with `n` leaves, `leaf` long at its two ends, by turns or in `pairs`.
void DrawSprig(Stage& stage, const Instruction& line, const Path& stem, Random& random) {
    const Ramp green = line.Colours("c", "4c8440,68a04c,3c7444");
    const Vec lengths = line.Point("leaf", {40, 24});
    const double count = line.Number("n", 7);
    const double width = line.Number("w", 2.5);
    const double loose = line.Has("pairs") ? 0.04 : 0.25;
    stage.Fill(Ribbon(stem, width, width * 0.5), line.Has("stem") ? line.Tint("stem", "") : green[0],
               {.outline = true, .round = 0.8});
    for (int i = 0; i < count; ++i) {
        // `i / count` never reaches 1, so the last leaf stays short of the end. Seven leaves with
        // the defaults stop at t = 0.79, or at 0.88 with `tip`, which leaves room for the end
        // leaf.
        const double t = Mix(line.Number("bare-to", 0.15), line.Has("tip") ? 1 : 0.9, i / count);
        const Vec node = PointAt(stem, t);
        for (const int side : {-1, 1}) {
            // Without `pairs`, even leaves take side -1 and odd ones side 1.
            if (line.Has("pairs") || side == i % 2 * 2 - 1) {
                const Vec way = Polar(side * (line.Number("angle", 55) * degree + random.Spread(loose)));
                const double length = Mix(lengths.x, lengths.y, t) * (1 + random.Spread(loose * 0.6));
                DrawBlade(stage, line, node, node + way.Along(HeadingAt(stem, t)) * length, random.Pick(green), random);
            }
        }
    }
    if (line.Has("tip")) {
        DrawBlade(stage, line, stem.back(), stem.back() + HeadingAt(stem, 1) * lengths.y, green[0], random);
    }
}

void Sprig(Stage& stage, const Instruction& line, Random& random) {
    stage.pose.detail = 0.9;
    DrawSprig(stage, line, line.Curve(), random);
}

// `n` leaves 100 long that fan out from the origin by `spread` degrees.
void Rosette(Stage& stage, const Instruction& line, Random& random) {
    const Ramp green = line.Colours("c", "4c8440,68a04c,3c7444");
    const int count = Floor(line.Number("n", 9));
    for (int i = 0; i < count; ++i) {
        // The leaves go from the outside in, on alternate sides, so the middle ones lie on top.
        // For nine, `out` runs -1, 0.88, -0.76 and so on to -0.06. A single leaf stands upright.
        const double out = count > 1 ? (i % 2 * 2 - 1) * (1 - i / (count - 0.5)) : 0;
        const Vec tip = Polar(out * line.Number("spread", 70) * degree - pi / 2, random(85, 105) - 18 * out * out);
        DrawBlade(stage, line, {}, tip, random.Pick(green), random);
    }
}

// A tree 100 high whose oval `crown` is set with `n` leaves and perhaps `fruit`; `open` leaves the sky between them.
void ToyTree(Stage& stage, const Instruction& line, Random& random) {
    const Ramp green = line.Colours("c", "245c38,4c9448,80b850");
    const Vec radii = line.Point("crown", {34, 36});
    // The top of the crown is at -100 whatever its radii: with 36 the centre is at -64.
    const Vec centre(0, radii.y - 100);
    const Colour bark = line.Tint("bark", "54382c");
    if (!line.Has("open")) {
        stage.Fill(Oval(centre, radii), green[0], {.outline = true});
    }
    stage.Fill(Ribbon(Bow({}, {2, -40}, centre - Vec(0, radii.y * 0.6)), 7, 1), bark);
    // The boughs climb the trunk on alternate sides, and the higher ones reach less far out.
    for (int i = 0; i < 6; ++i) {
        const Vec fork(0.5, centre.y + radii.y * (1 - i * 0.17));
        const Vec end = centre + radii * Vec((i % 2 * 2 - 1) * (0.8 - i * 0.06), 0.25 - i * 0.17);
        stage.Fill(Ribbon(Bow(fork, {end.x * 0.7, Mix(fork.y, end.y, 0.4)}, end), 2.8, 0.6), bark);
    }
    const double count = line.Number("n", 70);
    // Fewer leaves grow larger, so that they cover about the same share of the crown.
    const double size = std::sqrt(radii.x * radii.y / count);
    for (int i = 0; i < count; ++i) {
        // Steps of the golden angle, with the root of the count as radius, spread the leaves
        // evenly without rows.
        const Vec at = centre + Polar(i * 2.39996, 0.93 * std::sqrt((i + 0.5) / count)) * radii;
        // Leaves point away from a spot low in the crown, so they fan up and outwards.
        const Vec way = (at - centre - Vec(0, radii.y * 0.8)).unit() * size;
        stage.Fill(Ribbon(Bow(at - way, at, at + way), [&](double t) { return size * std::sin(t * pi); }),
                   green(random(0.35, 1)));
    }
    for (int i = 0; line.Has("fruit") && i < 16; ++i) {
        const Vec at = centre + Polar(i * 2.39996 + 1, 0.85 * std::sqrt((i + 0.5) / 16)) * radii;
        stage.Fill(Oval(at, {3, 3}), line.Colours("fruit", "")[i], {.outline = true, .round = 1});
    }
}

const Subjects subjects({{"sprig", Sprig}, {"rosette", Rosette}, {"toy-tree", ToyTree}});

}  // namespace
}  // namespace gorvex::baker::paint
