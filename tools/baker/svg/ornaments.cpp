/*
 * Computes SVG markup for ornaments from sizes, counts and colours, using the shapes and paints of
 * svg.h. Fixed artwork enters as an art element that Art writes. It stays shorthand until
 * Library::Expand replaces it, so a result that contains one, such as Frame, must be expanded
 * before it is rendered. Gradients, patterns and filters made here go through Define, and the
 * markup carries just their url(#id).
 */
#include "svg/ornaments.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

namespace gorvex::baker::svg {
namespace {

constexpr double degree = std::numbers::pi / 180;

// One mitred side, drawn as the top one. `shade` darkens the sides that face away from the light.
Markup FrameSide(double length, double distance, double thickness, double shade) {
    // The stops have no positions, so they spread evenly from the outer edge to the opening. A
    // shade of 0 keeps the colours as they are.
    std::vector<Stop> profile;
    for (const char* color : {"#5E3B12", "#FFF0B8", "#D9A94C", "#7A4E16", "#5E3B12", "#B4832F", "#F6DC92", "#8A5C1C",
                              "#F0CF7C", "#4A2C0C"}) {
        profile.push_back({Mix(color, "#2A1404", shade)});
    }
    // The outer edge is longer by the thickness at each end, which cuts the ends at 45 degrees.
    // For length 200, distance 50 and thickness 20 the right half runs (0,-70), (120,-70),
    // (100,-50), (0,-50).
    return Path(Symmetric(fmt::format("M0 {0:g}L{1:g} {0:g}L{2:g} {3:g}L0 {3:g}", -distance - thickness,
                                      length / 2 + thickness, length / 2, -distance)),
                {Linear(profile)});
}

}  // namespace

// The place goes on a group around the element and the values become its attributes. A "kind"
// among the values is skipped, because XML forbids the same attribute twice.
Markup Art(const std::string& kind, const Place& place, const Row& values) {
    Markup element = fmt::format(R"(<art kind="{}")", kind);
    for (const auto& [name, value] : values.values()) {
        if (name != "kind") element += fmt::format(R"( {}="{}")", name, Escaped(value));
    }
    return Group(element + "/>", place);
}

// An element takes one filter attribute, hence two groups: the inner one bevels, and the outer one
// casts the shadow of the result.
Markup Gilded(const Markup& content) {
    return Group(Group(content, {.filter = bevel}), {.filter = smallShadow});
}

Markup GoldText(const std::string& text, const TextStyle& style) {
    // Fill and outline share one colour, so a layer is a fattened silhouette of the text. The
    // width is a share of the letter size and replaces style.outlineWidth.
    const auto outlined = [&](const std::string& color, double width) {
        TextStyle layer = style;
        layer.fill = layer.outline = color;
        layer.outlineWidth = style.size * width;
        return Text(text, layer);
    };
    TextStyle face = style;
    face.fill = goldFace;
    face.outline.clear();
    // From back to front: a dark copy shifted down, a gilt one, and a narrower dark one. At size
    // 100 the outline widths are 20 and 15, so gilt shows as a rim around the dark layer.
    const Markup backing = Group(outlined(giltEdge, 0.2), {.y = style.size * 0.06}) + outlined(gilt, 0.2) +
                           outlined(style.outline.empty() ? "#2A0A12" : style.outline, 0.15);
    // A bevel eats the thin strokes of small letters.
    const bool isLarge = style.size >= 60;
    return Group(backing, {.filter = isLarge ? shadow : smallShadow}) +
           Group(Text(text, face), {.filter = isLarge ? bevel : ""});
}

Markup Leaf(double length, double plumpness, const Style& style) {
    const double bulge = length * plumpness;
    // The return curve has its control point near the tip at only 0.7 of the bulge, so the lower
    // edge is slimmer there. Length 100 and plumpness 0.26 give control heights of -26 above, and
    // 18.2 and 26 below.
    return Path(fmt::format("M0 0C{0:g} {3:g} {1:g} {3:g} {2:g} 0C{1:g} {4:g} {0:g} {5:g} 0 0Z", length * 0.25,
                            length * 0.7, length, -bulge, bulge * 0.7, bulge),
                style);
}

Markup Laurel(double radius, double from, double to, int pairs, double leafLength) {
    Markup branch;
    for (int i = 0; i < pairs; ++i) {
        // Both ends are included, so there must be at least two pairs. Four pairs from 90 to 0
        // stand at 90, 60, 30 and 0.
        const double angle = std::lerp(from, to, i / (pairs - 1.0));
        const Markup leaf = Leaf(leafLength * (1 - 0.3 * i / pairs), 0.26, {gold, giltEdge, 0.6});
        // When the angles run downwards, 90 less than the angle points along the branch. One leaf
        // therefore leans 28 degrees outwards and the other 34 inwards.
        for (const double lean : {62, 124}) {
            branch += Group(
                leaf,
                {.x = radius * std::cos(angle * degree), .y = radius * std::sin(angle * degree), .turn = angle - lean});
        }
    }
    return Mirrored(branch);
}

// Each outline is given as its right half, from top to bottom and with both ends on x = 0, as
// Symmetric needs.
std::string SuitOutline(char suit) {
    switch (suit) {
        case 'H': return Symmetric("M0 -24 C8 -54 50 -52 50 -16 C50 10 16 28 0 50");
        case 'D': return Symmetric("M0 -52 Q16 -22 40 0 Q16 22 0 52");
        case 'S': return Symmetric("M0 -52 C14 -28 46 -14 46 12 C46 36 16 40 5 22 C6 36 10 44 19 50 L0 50");
        case 'C':
            return Symmetric(
                "M0 -50 C24 -50 31 -22 11 -8 C30 -21 50 -7 49 11 C47 37 14 39 4 15 C5 34 10 44 19 50 L0 50");
        default: throw std::runtime_error(fmt::format("no suit {}", suit));
    }
}

Markup Glow(double radiusX, double radiusY, const std::string& color, double opacity) {
    // The last stop keeps the colour at opacity 0, so the glow fades without changing hue. Opacity
    // 0.5 falls through 0.21 and 0.05 to 0.
    return Ellipse(
        0, 0, radiusX, radiusY,
        {Radial({{color, opacity, 0}, {color, opacity * 0.42, 0.45}, {color, opacity * 0.1, 0.75}, {color, 0, 1}})});
}

Markup Rays(double radius, int count, const std::string& color) {
    // A wedge is 3 * radius / count wide at its far end, a little under half of the spacing there.
    // The gradient runs from the far end to the centre, so rays fade outwards.
    const std::string wedge = fmt::format("M0 0L{:g} {:g}H{:g}Z", -radius * 1.5 / count, -radius, radius * 1.5 / count);
    const Markup ray = Path(wedge, {Linear({{color, 0}, {color, 1}})});
    Markup rays;
    for (int i = 0; i < count; ++i) rays += Group(ray, {.turn = 360.0 * i / count});
    return rays;
}

Markup Damask(double width, double height, const std::string& color, double pitch) {
    const std::string lily = Symmetric(
        "M0 -30 C9 -18 9 -8 3 2 C10 -14 28 -10 22 4 C20 -3 11 -2 6 7 L9 7 L9 11 L4 11 "
        "C6 16 10 18 13 17 C10 24 4 22 3 18 L0 30");
    const Markup motif = Group(Path(lily, {color}), {.scale = 0.8}) +
                         Mirrored(Line("M0 -56C8 -36 40 -28 40 0C40 28 8 36 0 56", color, 1.3));
    Markup tile = Group(motif, {.x = 40, .y = 56});
    // Copies at the four corners show a quarter each inside the tile, and neighbouring tiles
    // complete them. With the one in the middle this staggers the rows.
    for (const double x : {0, 80}) tile += Group(motif, {.x = x}) + Group(motif, {.x = x, .y = 112});
    // The scale makes pitch the width of a tile: 40 gives tiles of 40 by 56.
    const std::string pattern = Define(
        "pattern",
        fmt::format(
            R"x(patternUnits="userSpaceOnUse" width="80" height="112" patternTransform="scale({:g})">{}</pattern>)x",
            pitch / 80, tile));
    return Rect(-width / 2, -height / 2, width, height, {pattern});
}

Markup Grain(double width, double height, const std::string& frequency) {
    // The matrix sets colour to black and alpha to 2.4 * red - 0.9, so red 0.5 gives 0.3 and
    // anything up to 0.375 is clear. The noise replaces the rectangle's own fill, and the filter
    // region confines it to the rectangle.
    const std::string noise = Define(
        "filter",
        fmt::format(R"(x="0" y="0" width="1" height="1"><feTurbulence type="fractalNoise" baseFrequency="{}" )"
                    R"(numOctaves="3"/><feColorMatrix values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2.4 0 0 0 -.9"/></filter>)",
                    frequency));
    return Rect(-width / 2, -height / 2, width, height, {.fill = "#000", .filter = noise});
}

Markup Frame(double width, double height, double thickness, bool hasCrest) {
    // The sides are top, right, bottom and left. The upright ones swap width and height, because
    // FrameSide draws them lying down before they are turned.
    Markup frame = FrameSide(width, height / 2, thickness, 0) +
                   Group(FrameSide(height, width / 2, thickness, 0.17), {.turn = 90}) +
                   Group(FrameSide(width, height / 2, thickness, 0.22), {.turn = 180}) +
                   Group(FrameSide(height, width / 2, thickness, 0.06), {.turn = 270});
    const double beads = thickness * 0.57;
    // Dashes of almost no length become round beads through the round line caps that
    // Studio::Document sets.
    frame += Rect(-width / 2 - beads, -height / 2 - beads, width + 2 * beads, height + 2 * beads,
                  {.stroke = "#F6DC92",
                   .width = thickness * 0.17,
                   .more = fmt::format(R"(stroke-dasharray="0.01 {:g}")", thickness * 0.26)});

    const double scale = thickness / 21;
    const double top = -height / 2 - thickness;
    // Mirroring the top left corner gives the top right one, and half a turn of both gives the
    // bottom pair.
    const Markup corners = Mirrored(Art("corner", {.x = -width / 2 - thickness, .y = top, .scale = scale}));
    const Markup crest = hasCrest ? Art("crest", {.y = top, .scale = scale}) : "";
    return frame + Gilded(corners + Group(corners, {.turn = 180}) + crest);
}

}  // namespace gorvex::baker::svg
