// The still pictures of a popup.
#include <fmt/format.h>

#include <algorithm>

#include "popups/popup.h"
#include "svg/ornaments.h"

namespace gorvex::baker::popups {
namespace {

using namespace svg;

constexpr double stageWidth = 712;
constexpr double solidWidth = 640;  // beyond it a band fades, for the screens that are wider
constexpr double haloRadius = 300;

// Shows the content as far as the white shape is opaque.
Markup Masked(const Markup& shape, const Markup& content) {
    // An SVG mask goes by brightness as well as opacity, which is why the shape has to be white.
    return fmt::format(R"(<g mask="{}">{}</g>)", Define("mask", ">" + shape + "</mask>"), content);
}

Drawing Halo(const std::string& color) {
    const std::string fade = Radial({{"#FFFFFF", 1, 0.35}, {"#FFFFFF", 0.62, 0.7}, {"#FFFFFF", 0, 1}});
    const Markup dusk = Circle(0, 0, haloRadius, {.fill = Darker(color, 0.88), .opacity = 0.9});
    // The rays reach 510 units, well past the halo, so that the mask fades them and their ends do
    // not show.
    const Markup rays = Group(Rays(haloRadius * 1.7, rayCount, Mix(color, "#FFD68A", 0.6)), {.opacity = 0.85});
    return {{2 * haloRadius, 2 * haloRadius}, Masked(Circle(0, 0, haloRadius, {fade}), dusk + rays)};
}

Markup Pattern(const Popup& popup) {
    return Art("popup_pattern_" + popup.pattern, {}, {{"color", Mix(popup.color, "#FFF0C0", 0.62)}});
}

Drawing Band(const Popup& popup) {
    const double height = BandHeight(popup.shape);
    const double left = -stageWidth / 2;
    const double top = -height / 2;
    const std::string satin =
        Radial({{Mix(Lighter(popup.color, 0.2), "#FFC070", 0.16)}, {popup.color}, {Darker(popup.color, 0.72)}}, 0.5,
               0.5, 0.66);
    // For a grand popup this gives M-356 -102H356V102H-356Z, a rectangle centred on the origin.
    const std::string outline = fmt::format("M{0:g} {1:g}H{2:g}V{3:g}H{0:g}Z", left, top, -left, -top);
    const std::string metal = Across({{giltDeep}, {giltLight}, {gilt}, {giltDeep}, {giltLight}, {gilt}, {giltDeep}});

    // Drawn for the top side only. The half turn below makes the bottom one, which works because
    // the band is centred on the origin.
    const Markup edge = Rect(left, top - 9, stageWidth, 12, {Linear({{ink, 0}, {ink, 0.6}})}) +
                        Rect(left, top, stageWidth, 24, {Linear({{ink, 0.45}, {ink, 0}})}) +
                        Rect(left, top - 3, stageWidth, 6, {metal, giltEdge, 0.8}) +
                        Rect(left, top + 9, stageWidth, 1.2, {giltLight});
    const Markup band = Path(outline, {satin}) + Clipped(outline, Pattern(popup)) + edge + Group(edge, {.turn = 180});

    // The share of the width that fades at each end: 36 of 712 units, about 0.05.
    const double margin = (1 - solidWidth / stageWidth) / 2;
    const std::string ends =
        Across({{"#FFFFFF", 0, 0}, {"#FFFFFF", 1, margin}, {"#FFFFFF", 1, 1 - margin}, {"#FFFFFF", 0, 1}});
    // The extra 10 units above and below hold the shadow that starts 9 units outside the band.
    return {{stageWidth, height + 20}, Masked(Rect(left, top - 10, stageWidth, height + 20, {ends}), band)};
}

// The portrait covers the disc; the game puts it 84 units above the middle.
Drawing Medal(const Popup& popup) {
    const Markup disc = Circle(0, 0, 80, {Radial({{Lighter(popup.color, 0.2)}, {Darker(popup.color, 0.6)}}), gold, 5}) +
                        Art("lily", {.scale = 1.6});
    // The ribbon carries no words, as the title is a layer of its own.
    return {{660, 440},
            Group(Pattern(popup) + disc, {.y = -84}) +
                Group(Ribbon(636, 140, EnamelOf(popup.color), ""), {.y = 65, .filter = shadow})};
}

// The width that the cards and the emblem leave for the lettering.
double TitleRoom(const Popup& popup) {
    if (popup.shape == Shape::medal) return 420;
    // Without an emblem the cards count as two halves, rounded down; with one they count as a
    // single fan. Three cards alone give 1 and leave 372, but two cards beside an emblem give 2
    // and leave 340.
    const size_t fan = popup.emblem.empty() ? popup.cards.size() / 2 : popup.cards.size();
    return fan > 1 ? 340 : 372;
}

Drawing Title(const Popup& popup) {
    // Only the first line break splits the title.
    const size_t lineEnd = popup.title.find('\n');
    const double height = popup.shape == Shape::medal ? 88 : BandHeight(popup.shape) - 48;
    // A single line is capped at 146, which matters for the grand band, where 204 - 48 = 156. Two
    // lines take 0.56 of the height each.
    TextStyle style{.size = lineEnd == std::string::npos ? std::min(height, 146.0) : height * 0.56,
                    .outline = Darker(popup.color, 0.8)};
    // Shrinks a title that is too wide and never enlarges one. The size of the drawing is measured
    // afterwards, so it fits the final letters.
    style.size *= std::min(1.0, TitleRoom(popup) / TextWidth(popup.title, style));
    const Size size{std::ceil(TextWidth(popup.title, style)) + 70, std::ceil(TextHeight(popup.title, style)) + 60};
    if (lineEnd == std::string::npos) return {size, GoldText(popup.title, style)};
    // Closer than lines of running text.
    return {size, Group(GoldText(popup.title.substr(0, lineEnd), style), {.y = -0.52 * style.size}) +
                      Group(GoldText(popup.title.substr(lineEnd + 1), style), {.y = 0.48 * style.size})};
}

Drawing Caption(const std::string& line) {
    const TextStyle style{.size = 24, .font = Font::sans, .weight = 800};
    const double width = std::ceil(TextWidth(line, style)) + 64;
    // The drawing is 16 units wider and higher than the plate, which leaves 8 on each side for the
    // shadow.
    return {{width + 16, 60},
            Path(HexOutline(width, 44), {.fill = ink, .stroke = gilt, .width = 2, .filter = smallShadow}) +
                Text(line, style)};
}

Drawing Sparkle() {
    return {{64, 64}, Glow(30, 30, giltLight, 0.5) + Art("sparkle")};
}

}  // namespace

Size StageSize(Shape shape) {
    if (shape == Shape::medal) return {640, 480};
    return {stageWidth, shape == Shape::grand ? 420.0 : 320.0};
}

// Shared by Band and Title, so that the lettering follows the height of the band. Both are spared
// the medal, which has no band: Title tests for it first, and DrawLayers draws Medal instead.
double BandHeight(Shape shape) {
    return shape == Shape::grand ? 204 : 180;
}

Layers DrawLayers(const Studio& studio, const Popup& popup) {
    Layers layers;
    // The name is both the key in the result and the last part of the sprite's path, so it must be
    // unique within a popup. A repeated name would replace the earlier layer.
    const auto add = [&](const std::string& name, const Drawing& drawing, double density = pixelsPerUnit) {
        layers[name] = studio.MakeSprite(fmt::format("Popup/{}/{}", popup.name, name), drawing, density);
    };
    // The large, soft layers are given densities of their own, 1.2 here and 1.5 for the back.
    if (popup.shape != Shape::band) add("halo", Halo(popup.color), 1.2);
    add("back", popup.shape == Shape::medal ? Medal(popup) : Band(popup), 1.5);
    add("title", Title(popup));
    add("line", Caption(popup.line));
    add("sparkle", Sparkle());
    if (!popup.emblem.empty()) add("emblem", {{170, 170}, Art("popup_" + popup.emblem, {.filter = shadow})});
    // Keys count from card0 in the order of the popup's cards, and no cards means no such keys.
    for (size_t i = 0; i < popup.cards.size(); ++i) {
        add(fmt::format("card{}", i),
            {{96, 128}, Art("card", {.scale = 0.62, .filter = shadow}, {{"card", popup.cards[i]}})});
    }
    return layers;
}

// Uses the same keys as DrawLayers but a path of its own and a fixed colour, since no popup is at
// hand to supply one.
Layers DrawFrameEffectLayers(const Studio& studio) {
    return {{"halo", studio.MakeSprite("PopupFrame/halo", Halo("#B0682C"), 1)},
            {"sparkle", studio.MakeSprite("PopupFrame/sparkle", Sparkle())}};
}

}  // namespace gorvex::baker::popups
