// Builds SVG markup in C++. Pieces are strings that add up; y points down, and angles are degrees clockwise.
// A Studio (svg/studio.h) turns markup into pictures and supplies the definitions that it refers to.
#pragma once

#include <string>
#include <vector>

namespace gorvex::baker::svg {

using Markup = std::string;

// The palette, and the shared definitions of assets/art/parts/defs.svg.
constexpr const char* ink = "#120D1C";
constexpr const char* navy = "#1B2A5E";
constexpr const char* ruby = "#B31A35";
constexpr const char* ivory = "#FBF5E6";
constexpr const char* giltLight = "#FFF3C4";
constexpr const char* gilt = "#E8C26A";
constexpr const char* giltDeep = "#B4832F";
constexpr const char* giltEdge = "#4A2C0C";
constexpr const char* suitRed = "#C41E3A";
constexpr const char* suitBlack = "#1B1A2E";
constexpr const char* gold = "url(#gold)";
constexpr const char* goldFace = "url(#gold-face)";
constexpr const char* bevel = "url(#bevel)";
constexpr const char* shadow = "url(#shadow)";
constexpr const char* smallShadow = "url(#small-shadow)";

// Colours are "#RRGGBB".
std::string Mix(const std::string& from, const std::string& to, double amount);
std::string Lighter(const std::string& color, double amount);
std::string Darker(const std::string& color, double amount);

struct Stop {
    std::string color;
    double opacity = 1;
    double at = -1;  // negative: evenly spaced
};

// Paints and filters, as values for `fill` and `filter`. Positions are fractions of the shape's box.
std::string Linear(const std::vector<Stop>& stops, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 1);
std::string Across(const std::vector<Stop>& stops);
std::string Radial(const std::vector<Stop>& stops, double x = 0.5, double y = 0.5, double radius = 0.5);
std::string Blur(double deviation);

// Keeps a definition, `<tag id="..." rest`, under an id made from its text, and gives "url(#id)".
std::string Define(const std::string& tag, const std::string& rest);

// What Define kept under this id; empty when nothing.
Markup Definition(const std::string& id);

struct Style {
    std::string fill = "none";
    std::string stroke;
    double width = 1;
    double opacity = 1;
    std::string filter;
    std::string more;  // further attributes, as they stand
};

Markup Path(const std::string& outline, const Style& style);
Markup Line(const std::string& outline, const std::string& color, double width, double opacity = 1);
Markup Rect(double x, double y, double width, double height, const Style& style, double radius = 0);
Markup Circle(double x, double y, double radius, const Style& style);
Markup Ellipse(double x, double y, double radiusX, double radiusY, const Style& style);

// Closes the right half of an outline (absolute M, L, Q and C only) with its mirror image about x = 0.
std::string Symmetric(const std::string& half);

struct Place {
    double x = 0, y = 0;
    double scale = 1;
    double turn = 0;
    double opacity = 1;
    std::string filter;
};

Markup Group(const Markup& content, const Place& place);
Markup Flipped(const Markup& content);
Markup Mirrored(const Markup& content);  // the content and its flipped copy
Markup Clipped(const std::string& outline, const Markup& content);

enum class Font { serif, sans, italic };

struct TextStyle {
    double size = 26;
    std::string fill = ivory;
    Font font = Font::serif;
    int weight = 900;
    std::string outline;
    double outlineWidth = 4;
    double spacing = 0;
    std::string anchor = "middle";
};

// Lines (split at '\n') whose middle is at y = 0.
Markup Text(const std::string& text, const TextStyle& style);

// The room that Text takes, estimated on the generous side without loading a font.
double TextWidth(const std::string& text, const TextStyle& style);
double TextHeight(const std::string& text, const TextStyle& style);

std::string Escaped(const std::string& text);

}  // namespace gorvex::baker::svg
