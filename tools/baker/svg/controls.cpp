/*
 * Draws the buttons, plaques, badges and ribbons as SVG markup centred on the origin. An enamel
 * supplies light, middle and dark shades, and the outline functions supply paths that are reused
 * at several sizes for rim, face and hairline. For buttons, the state first changes the shades and
 * the rim, then fades the content, and OnBase finally places the face. Later markup paints over
 * earlier markup, so the order in which the pieces are joined matters. The bodies are a few units
 * smaller than the size asked for, which leaves room for shadows and strokes.
 */
#include <fmt/core.h>

#include <algorithm>

#include "svg/ornaments.h"

namespace gorvex::baker::svg {
namespace {

constexpr const char* seam = "#1C0C08";
constexpr const char* tightShadow = "url(#tight-shadow)";

// Pressing darkens the shades and also swaps light and dark, so the gradient runs the other way
// and the face looks hollow. A disabled button loses its own colour altogether.
Enamel InState(const Enamel& enamel, ButtonState state) {
    switch (state) {
        case ButtonState::pressed:
            return {Darker(enamel.dark, 0.2), Darker(enamel.middle, 0.2), Darker(enamel.light, 0.2)};
        case ButtonState::disabled: return EnamelOf("grey");
        default: return enamel;
    }
}

std::string Rim(ButtonState state) {
    return state == ButtonState::disabled ? Linear({{"#AAA7AE"}, {"#5D5A64"}}) : gold;
}

// A button stands on a dark base, and sinks onto it when pressed.
Markup OnBase(const std::string& outline, const Markup& face, ButtonState state) {
    // No base is drawn here. The face drops from -2.5 to 1.5, 4 units in all, and shrinks by 2 %.
    if (state == ButtonState::pressed) return Group(face, {.y = 1.5, .scale = 0.98});
    const Markup base =
        Path(outline, {.fill = state == ButtonState::disabled ? "#25232B" : giltEdge, .filter = tightShadow});
    // The base comes first, so that the face covers all but the 3 units by which it stands higher.
    return Group(base, {.y = 0.5}) + Group(face, {.y = -2.5});
}

Markup Content(const Markup& content, ButtonState state) {
    if (content.empty() || state != ButtonState::disabled) return content;
    return Group(content, {.filter = "url(#faded)"});
}

// Told by the lettering: an enamel that gives only three colours, such as ruby, keeps the default
// lettering and is not pale.
bool IsPale(const Enamel& enamel) {
    return enamel.lettering != Enamel{}.lettering;
}

}  // namespace

Enamel EnamelOf(const std::string& name) {
    // The order is light, middle, dark and, where the default would not do, the lettering.
    static const std::map<std::string, Enamel> enamels = {
        {"ruby", {"#E8465A", "#B31A35", "#650A1E"}},
        {"blue", {"#4763BC", "#22367E", "#111A45"}},
        {"green", {"#2FAE80", "#12724F", "#073A2A"}},
        {"purple", {"#9060C8", "#5A2E94", "#301456"}},
        {"navy", {"#22305F", "#172048", "#0D1230"}},
        {"velvet", {"#3E1420", "#2A1018", "#160810"}},
        {"ink", {"#242038", "#171428", "#0B0916"}},
        {"grey", {"#66636F", "#484652", "#33313B"}},
        {"gold", {"#FBE8AC", "#E8C878", "#CC9C48", "#2E1A06"}},
        {"silver", {"#FFFFFF", "#D4D8E2", "#A8B0C4", "#242A44"}},
        {"bronze", {"#F0BC8C", "#D09462", "#B06C38", "#3A1C08"}},
        {"ivory", {"#FFFEF8", "#FBF5E6", "#EADDBE", suitBlack}},
    };
    const auto found = enamels.find(name);
    // A name outside the table is itself taken as the middle colour, so a row may give "#804020"
    // and get its light and dark shades derived.
    return found != enamels.end() ? found->second : Enamel{Lighter(name, 0.2), name, Darker(name, 0.45)};
}

// Writes only the right half, from the top middle round the tip to the bottom middle, and leaves
// the other to Symmetric. At 200 by 80 the flat top ends at x = 68 and the tip lies at 100. The
// width must exceed 0.8 of the height, or the top edge would run backwards.
std::string HexOutline(double width, double height) {
    const double tip = width / 2;
    const double edge = height / 2;
    return Symmetric(fmt::format(
        "M0 -{0:g} L{1:g} -{0:g} C{2:g} -{0:g} {3:g} -{4:g} {5:g} 0 C{3:g} {4:g} {2:g} {0:g} {1:g} {0:g} L0 {0:g}",
        edge, tip - edge * 0.8, tip - edge * 0.3, tip - edge * 0.4, edge * 0.35, tip));
}

// A rectangle with a quarter circle scooped out of each corner. The path runs clockwise but its
// arcs turn the other way (sweep flag 0), which makes them hollow instead of round. At 100 by 40
// with a notch of 8, the top edge ends at x = 42 and the arc at 50 -12.
std::string PlaqueOutline(double width, double height, double notch) {
    const std::string arc = fmt::format("A{0:g} {0:g} 0 0 0 ", notch);
    return fmt::format(
        "M-{1:g} -{2:g}H{1:g}{4}{0:g} -{3:g}V{3:g}{4}{1:g} {2:g}H-{1:g}{4}-{0:g} {3:g}V-{3:g}{4}-{1:g} -{2:g}Z",
        width / 2, width / 2 - notch, height / 2, height / 2 - notch, arc);
}

Markup HexButton(double width, double height, const Enamel& enamel, ButtonState state, const Markup& content) {
    const double w = width - 4;
    const double h = height - 8;
    // Low buttons get a thinner rim: a body 40 high has 3.6, and from about 61 upwards it stays at
    // 5.5.
    const double rim = std::min(5.5, h * 0.09);
    const Enamel shades = InState(enamel, state);
    const std::string inner = HexOutline(w - 2.4 * rim, h - 2 * rim);

    // The glow is centred just below the bottom edge and the gloss on the top edge, so both spill
    // over and have to be clipped to the inner outline. A pressed button has no gloss.
    Markup light = Group(Glow(w * 0.42, h * 0.45, shades.light, 0.85), {.y = h * 0.55});
    if (state != ButtonState::pressed)
        light += Ellipse(0, -h / 2, w * 0.6, h * 0.48, {.fill = "#FFF", .opacity = 0.13});
    const Markup face =
        Path(HexOutline(w, h), {.fill = Rim(state), .filter = bevel}) +
        Path(inner, {Linear({{shades.light}, {shades.middle}, {shades.dark}}), seam, 1.4}) + Clipped(inner, light) +
        Line(HexOutline(w - 4.9 * rim, h - 4 * rim), state == ButtonState::disabled ? "#999" : gilt, 1, 0.55);
    return OnBase(HexOutline(w, h), face + Content(content, state), state);
}

// Everything is drawn for a diameter of 80 and scaled at the end, the content included. Callers
// must size the content for 80 units, whatever the diameter: at 120 it all grows by 1.5.
Markup RoundButton(double diameter, const Enamel& enamel, ButtonState state, const Markup& content) {
    const std::string outline = "M-36 0A36 36 0 0 1 36 0A36 36 0 0 1 -36 0Z";
    const Enamel shades = InState(enamel, state);
    const Markup face =
        Path(outline, {.fill = Rim(state), .filter = bevel}) +
        Circle(0, 0, 30.8, {Radial({{shades.light}, {shades.middle}, {shades.dark}}, 0.5, 0.15, 0.9), seam, 1.4});
    return Group(OnBase(outline, face + Content(content, state), state), {.scale = diameter / 80});
}

Markup Plaque(double width, double height, const Enamel& enamel) {
    const std::string outline = PlaqueOutline(width - 5, height - 6, std::min(9.0, height * 0.17));
    // Gilt would hardly stand out against pale enamel, so that gets a thin line of one colour.
    const std::string rim = IsPale(enamel) ? giltEdge : Linear({{giltLight}, {gilt}, {giltDeep}, {gilt}, {"#9A6A22"}});
    return Path(outline, {.fill = Linear({{enamel.light}, {enamel.middle}, {enamel.dark}}),
                          .stroke = rim,
                          .width = IsPale(enamel) ? 1.2 : 2,
                          .filter = tightShadow});
}

Markup Badge(double width, double height, const Enamel& enamel) {
    return Path(HexOutline(width - 5, height - 6), {.fill = Linear({{enamel.light}, {enamel.middle}}),
                                                    .stroke = IsPale(enamel) ? ink : giltLight,
                                                    .width = IsPale(enamel) ? 1.2 : 2,
                                                    .filter = tightShadow});
}

// The tails hang lower than the band and are painted first, so that the band hides their inner
// ends. At 300 by 100 the band is 72 high and reaches 89.4 to each side; the tails start beneath
// it at 53.4, end at 147 and sit 19 lower.
Markup Ribbon(double width, double height, const Enamel& enamel, const Markup& content) {
    const double band = height * 0.72;
    const double drop = height * 0.19;
    const double tip = width / 2 - 3;
    const double end = tip - band * 0.8;
    const double fold = end - band * 0.5;
    // The notch cuts back into the tail's end by 0.35 of the band. The second path is the dark
    // triangle where the ribbon folds behind the band.
    const Markup tail = Path(fmt::format("M{0:g} {1:g}H{2:g}L{3:g} {4:g}L{2:g} {5:g}H{0:g}Z", fold, drop - band / 2,
                                         tip, tip - band * 0.35, drop, drop + band / 2),
                             {Linear({{enamel.middle}, {enamel.dark}}), giltDeep, 1.5}) +
                        Path(fmt::format("M{0:g} {1:g}L{2:g} {3:g}H{0:g}Z", fold, drop + band / 2, end, band / 2),
                             {Darker(enamel.dark, 0.6)});
    const std::string satin = Across(
        {{enamel.dark}, {enamel.middle}, {Mix(enamel.light, enamel.middle, 0.4)}, {enamel.middle}, {enamel.dark}});
    const Markup front = Rect(-end, -band / 2, 2 * end, band, {satin}) + Rect(-end, -band / 2, 2 * end, 2.5, {gilt}) +
                         Rect(-end, band / 2 - 2.5, 2 * end, 2.5, {giltDeep});
    // The lift makes up for the hanging tails: at a height of 100, band and tails span -36 to 55
    // and move to -48 to 43. The content moves with them but stays outside the shadow filter.
    return Group(Group(Mirrored(tail) + front, {.filter = tightShadow}) + content, {.y = -height * 0.12});
}

}  // namespace gorvex::baker::svg
