/*
 * Turns a table row into a drawing by looking up its "kind" among a set of small functions. Each
 * of them fills in defaults, settles the size and calls the function that makes the markup. A size
 * that the row leaves out is often measured from its text, in the same style that later draws it.
 * Where enamel is involved, the row goes through Colored first, because Inscription and the shapes
 * read its colour without a fallback. Kinds not found here are left to the caller, which lets
 * Library try its parts.
 */
#include "svg/kinds.h"

#include <algorithm>
#include <cmath>

#include "svg/ornaments.h"
#include "svg/playing_card.h"

namespace gorvex::baker::svg {
namespace {

// Width and height fall back one by one. A fallback is rounded up to an even number, 37.2 to 38,
// so that half of it, the distance from the centre to the edge, is whole; values from the row are
// used as they are.
Size SizeOf(const Row& row, Size fallback) {
    const auto even = [](double length) { return 2 * std::ceil(length / 2); };
    return {row.Number("width", even(fallback.width)), row.Number("height", even(fallback.height))};
}

Size SizeOf(const Row& row) {
    return {row.Number("width"), row.Number("height")};
}

ButtonState StateOf(const Row& row) {
    static const std::map<std::string, ButtonState> states = {
        {"normal", ButtonState::normal}, {"pressed", ButtonState::pressed}, {"disabled", ButtonState::disabled}};
    const auto found = states.find(row.Text("state", "normal"));
    // Only a state written in the row can get here, as the default is in the table.
    if (found == states.end()) throw std::runtime_error("no button state " + row.Text("state"));
    return found->second;
}

// The row's values win over the given style, so applying the same row twice changes nothing;
// DrawGold relies on this when it passes on a finished style.
TextStyle StyleOf(const Row& row, TextStyle style) {
    if (row.Has("font")) {
        const std::string& font = row.Text("font");
        // Any name other than sans or italic means serif, while a row without a font keeps the one
        // given.
        style.font = font == "sans" ? Font::sans : font == "italic" ? Font::italic : Font::serif;
    }
    style.size = row.Number("size", style.size);
    style.fill = row.Text("fill", style.fill);
    style.weight = static_cast<int>(row.Number("weight", style.weight));
    style.outline = row.Text("outline", style.outline);
    style.outlineWidth = row.Number("outlineWidth", style.outlineWidth);
    style.spacing = row.Number("spacing", style.spacing);
    style.anchor = row.Text("anchor", style.anchor);
    return style;
}

Markup Icon(const Row& row, double x, double scale) {
    if (!row.Has("icon")) return "";
    return Art("icon_" + row.Text("icon"), {.x = x, .scale = scale, .filter = smallShadow});
}

// The row's icon and text side by side, made smaller when they would not fit the room.
Markup Inscription(const Row& row, TextStyle style, double room) {
    const Enamel enamel = EnamelOf(row.Text("color"));
    style.fill = enamel.lettering;
    // Lettering in the default colour gets a dark outline from the enamel; other lettering keeps
    // the outline of the given style.
    if (enamel.lettering == Enamel{}.lettering) style.outline = Darker(enamel.dark, 0.4);
    style.outlineWidth = row.Number("size", style.size) / 8;
    // Comes after the enamel's colours, so that the row's own fill and outline replace them.
    style = StyleOf(row, style);

    const std::string text = row.Text("text", "");
    // An icon alone is centred and drawn larger than beside text: at size 40 its scale is 1.25
    // instead of 1.
    if (text.empty()) return Icon(row, 0, style.size / 32);
    const double iconWidth = row.Has("icon") ? style.size * 1.4 : 0;
    const double width = TextWidth(text, style) + iconWidth;
    // At size 40, text 104 wide and an icon's 56 make 160. The icon is centred at 24 - 80 = -56
    // and the text moves right by 28, which keeps the pair centred. A room of 120 then scales both
    // by 0.75; nothing is ever enlarged.
    return Group(
        Icon(row, style.size * 0.6 - width / 2, style.size / 40) + Group(Text(text, style), {.x = iconWidth / 2}),
        {.scale = std::min(1.0, room / width)});
}

Row Colored(Row row, const std::string& fallback) {
    row.Set("color", row.Text("color", fallback));
    return row;
}

// Room for the row's text with this much around it.
Size SizeAroundText(const Row& row, const TextStyle& fallback, Size margin) {
    const TextStyle style = StyleOf(row, fallback);
    // Without text a single space is measured, so that the height still follows the style.
    const std::string text = row.Text("text", " ");
    return SizeOf(row, {TextWidth(text, style) + margin.width, TextHeight(text, style) + margin.height});
}

Drawing DrawButton(const Row& plain) {
    const Row row = Colored(plain, "blue");
    const Size size = SizeOf(row, {212, 80});
    // Only buttons more than four times as wide as high have space for a diamond at each end: 400
    // by 80 has, the default 212 by 80 has not.
    const bool hasDiamonds = size.width > 4 * size.height && row.Has("text");
    // The diamonds cost the text some room: at 400 by 80 it gets 400 - 112 = 288, without them it
    // would get 344.
    Markup content =
        Inscription(row, {.size = size.height * 0.4}, size.width - size.height * (hasDiamonds ? 1.4 : 0.7));
    if (hasDiamonds) {
        content +=
            Mirrored(Group(Path(SuitOutline('D'), {gold}), {.x = (size.width - size.height * 1.1) / 2, .scale = 0.17}));
    }
    return {size, HexButton(size.width, size.height, EnamelOf(row.Text("color")), StateOf(row), content)};
}

Drawing DrawRound(const Row& plain) {
    const Row row = Colored(plain, "blue");
    const double diameter = row.Number("width", 80);
    // The 30 and the 50 hold for a button of 80 units, because RoundButton scales its content
    // along with the rest.
    return {{diameter, diameter},
            RoundButton(diameter, EnamelOf(row.Text("color")), StateOf(row), Inscription(row, {.size = 30}, 50))};
}

Drawing DrawGold(const Row& row) {
    const TextStyle style = StyleOf(row, {.size = 42});
    const Size size = SizeAroundText(row, style, {style.size * 0.6 + 8, style.size * 0.4 + 8});
    // Shrinks the text only when the row sets a width too small for it. Text 200 wide at size 42
    // in a width of 150 is scaled by 133.2 / 200, about 0.67; with a measured width the result is
    // above 1 and is capped.
    const double fit = (size.width - style.size * 0.4) / TextWidth(row.Text("text"), style);
    return {size, Group(GoldText(row.Text("text"), style), {.scale = std::min(1.0, fit)})};
}

Drawing DrawCaption(const Row& row) {
    const TextStyle style = StyleOf(row, {.font = Font::sans, .weight = 700});
    // Half of the outline lies outside the letters on each side, so one full outline width is
    // added. The text is not scaled: a size in the row changes only the space around it.
    return {SizeAroundText(row, style, {8 + style.outlineWidth, style.outlineWidth}), Text(row.Text("text"), style)};
}

Drawing DrawPlaque(const Row& plain) {
    const Row row = Colored(plain, "navy");
    const TextStyle style{.size = 24};
    const Size size = SizeAroundText(row, style, {44, 16});
    // The text's room is 18 less than the margin of 44 leaves free, so text that set the width
    // itself is not shrunk.
    return {size,
            Plaque(size.width, size.height, EnamelOf(row.Text("color"))) + Inscription(row, style, size.width - 26)};
}

Drawing DrawBadge(const Row& plain) {
    const Row row = Colored(plain, "ruby");
    const TextStyle style{.size = 19, .font = Font::sans};
    const Size size = SizeAroundText(row, style, {38, 12});
    return {size,
            Badge(size.width, size.height, EnamelOf(row.Text("color"))) + Inscription(row, style, size.width - 26)};
}

Drawing DrawRibbon(const Row& plain) {
    const Row row = Colored(plain, "ruby");
    const TextStyle style{.size = 28};
    const Size size = SizeAroundText(row, style, {170, 28});
    // The tails take up part of the width, so the room shrinks with the height. At 300 by 100 it
    // is 140, well inside the band's 178.8.
    return {size, Ribbon(size.width, size.height, EnamelOf(row.Text("color")),
                         Inscription(row, style, size.width - 1.6 * size.height))};
}

Drawing DrawFrame(const Row& row) {
    const Size size = SizeOf(row);
    const double thickness = row.Number("thickness", 19);
    const double border = thickness * 1.5;  // the leaves reach over the edge
    // The border comes off on both sides: at a thickness of 19 it is 28.5, and 400 by 300 leaves a
    // frame of 343 by 243.
    return {size, Frame(size.width - 2 * border, size.height - 2 * border, thickness, row.Flag("crest"))};
}

Drawing DrawSuit(const Row& row) {
    // Only the first letter counts, and the text must not be empty.
    const char suit = row.Text("suit")[0];
    const double size = row.Number("size", 40);
    const Style style{row.Text("fill", suit == 'H' || suit == 'D' ? suitRed : suitBlack), row.Text("stroke", ""),
                      row.Number("strokeWidth", 4)};
    // The outline is scaled by size / 100 and its stroke with it: at size 40 the default stroke of
    // 4 comes out 1.6 wide.
    return {SizeOf(row, {size * 1.1, size * 1.1}), Group(Path(SuitOutline(suit), style), {.scale = size / 100})};
}

Drawing DrawLeaf(const Row& row) {
    const double length = row.Number("length");
    return {SizeOf(row, {2 * length, length}),
            Leaf(length, row.Number("plump", 0.3), {row.Text("fill", gilt), row.Text("stroke", ""), 0.7})};
}

Drawing DrawLaurel(const Row& row) {
    const double radius = row.Number("radius");
    const double leaf = row.Number("leaf", radius * 0.28);
    // The leaves may reach one leaf length beyond the circle: a radius of 100 gives leaves of 28
    // and a square of 256.
    return {
        SizeOf(row, {2 * (radius + leaf), 2 * (radius + leaf)}),
        Laurel(radius, row.Number("from", 84), row.Number("to", -50), static_cast<int>(row.Number("pairs", 11)), leaf)};
}

Drawing DrawGlow(const Row& row) {
    const Size size = SizeOf(row);
    return {size, Glow(size.width / 2, size.height / 2, row.Text("color", "#FFFFFF"), row.Number("strength", 1))};
}

Drawing DrawRays(const Row& row) {
    const double radius = row.Number("radius");
    return {{2 * radius, 2 * radius},
            Rays(radius, static_cast<int>(row.Number("count", 36)), row.Text("color", "#FFE6A0"))};
}

Drawing DrawDamask(const Row& row) {
    const Size size = SizeOf(row);
    return {size, Damask(size.width, size.height, row.Text("color"), row.Number("pitch", 80))};
}

Drawing DrawGrain(const Row& row) {
    const Size size = SizeOf(row);
    return {size, Grain(size.width, size.height, row.Text("frequency", "0.9"))};
}

Drawing DrawCard(const Row& row) {
    return PlayingCard(row.Text("card"));
}

}  // namespace

std::optional<Drawing> DrawKind(const Row& row) {
    // A new kind needs its function and an entry here. The table is asked before the library's
    // parts, so an entry hides a part with the same name.
    static const std::map<std::string, Drawing (*)(const Row&)> kinds = {
        {"button", DrawButton}, {"round", DrawRound},   {"gold", DrawGold},     {"caption", DrawCaption},
        {"plaque", DrawPlaque}, {"badge", DrawBadge},   {"ribbon", DrawRibbon}, {"frame", DrawFrame},
        {"suit", DrawSuit},     {"leaf", DrawLeaf},     {"laurel", DrawLaurel}, {"glow", DrawGlow},
        {"rays", DrawRays},     {"damask", DrawDamask}, {"grain", DrawGrain},   {"card", DrawCard},
    };
    const auto found = kinds.find(row.Text("kind"));
    if (found == kinds.end()) return std::nullopt;
    return found->second(row);
}

}  // namespace gorvex::baker::svg
