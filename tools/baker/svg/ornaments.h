// The look's ornaments whose shape depends on numbers. Each is centred on the origin unless it says otherwise.
// Fixed ones (crown, flourish, icons, cards) are parts in assets/art/parts/, reached through Art().
#pragma once

#include "core/row.h"
#include "svg/svg.h"

namespace gorvex::baker::svg {

// Stands for a kind or a part, which the Studio draws in: Art("gem", {.x = 8}, {{"color", "#2458D0"}}).
Markup Art(const std::string& kind, const Place& place = {}, const Row& values = {});

// The three shades of an enamel surface, and lettering that reads on it.
struct Enamel {
    std::string light, middle, dark;
    std::string lettering = "#FFF8E4";
};

// ruby, blue, green, purple, navy, velvet, ink, grey, gold, silver, bronze, ivory, or any "#RRGGBB".
Enamel EnamelOf(const std::string& name);

// Outlines: the buttons' pointed hexagon, and a rectangle with hollowed corners.
std::string HexOutline(double width, double height);
std::string PlaqueOutline(double width, double height, double notch);

// Bevelled, with a small shadow.
Markup Gilded(const Markup& content);
Markup GoldText(const std::string& text, const TextStyle& style);

// Starts at the origin and points right.
Markup Leaf(double length, double plumpness, const Style& style);
// Two branches along a circle, between two angles (90 is the bottom, 0 the right).
Markup Laurel(double radius, double from, double to, int pairs, double leafLength);
// 'S', 'C', 'H' or 'D', about 100 high.
std::string SuitOutline(char suit);
Markup Glow(double radiusX, double radiusY, const std::string& color, double opacity);
Markup Rays(double radius, int count, const std::string& color);
Markup Damask(double width, double height, const std::string& color, double pitch);
// Dark noise; "0.9" gives felt and "0.008 0.3" wood.
Markup Grain(double width, double height, const std::string& frequency);
// A carved picture frame around an opening of this size.
Markup Frame(double width, double height, double thickness, bool hasCrest);

enum class ButtonState { normal, pressed, disabled };

// These fill their size, shadow included; `content` is centred on the face.
Markup HexButton(double width, double height, const Enamel& enamel, ButtonState state, const Markup& content);
Markup RoundButton(double diameter, const Enamel& enamel, ButtonState state, const Markup& content);
Markup Plaque(double width, double height, const Enamel& enamel);
Markup Badge(double width, double height, const Enamel& enamel);
Markup Ribbon(double width, double height, const Enamel& enamel, const Markup& content);

}  // namespace gorvex::baker::svg
