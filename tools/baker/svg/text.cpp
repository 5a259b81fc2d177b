#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "svg/svg.h"

namespace gorvex::baker::svg {
namespace {

constexpr double linePitch = 1.35;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FontAttributes(const TextStyle& style) {
    if (style.font == Font::italic) return R"(font-family="'EB Garamond','Noto Serif CJK JP'" font-style="italic")";
    const char* family = style.font == Font::serif ? "'Noto Serif CJK JP'" : "'M PLUS 1','Noto Sans CJK JP'";
    // Held at Bold, so that a machine that also has the Black face bakes the same picture.
    const int weight = style.font == Font::serif ? std::min(style.weight, 700) : style.weight;
    return fmt::format(R"(font-family="{}" font-weight="{}")", family, weight);
}

// In ems, by the first byte of a character.
double Advance(unsigned char byte) {
    if (byte >= 0xC0) return 1;
    if (byte >= 0x80) return 0;
    return std::isupper(byte) || byte == 'm' || byte == 'w' || byte == '%' ? 0.86 : 0.64;
}

}  // namespace

Markup Text(const std::string& text, const TextStyle& style) {
    // A thin stroke makes the Bold serif as heavy as a Black one.
    const double thickening = style.font != Font::sans && style.weight > 700 ? style.size * 0.022 : 0;
    const std::vector<std::string> lines = Lines(text);
    const auto layer = [&](const std::string& paint, double strokeWidth) {
        Markup markup;
        double baseline = style.size * (0.37 - linePitch * (static_cast<double>(lines.size()) - 1) / 2);
        for (const std::string& line : lines) {
            markup += fmt::format(R"(<text y="{0:g}" font-size="{1:g}" {2} text-anchor="{3}" letter-spacing="{4:g}" )"
                                  R"(fill="{5}" stroke="{5}" stroke-width="{6:g}">{7}</text>)",
                                  baseline, style.size, FontAttributes(style), style.anchor, style.spacing, paint,
                                  strokeWidth, Escaped(line));
            baseline += style.size * linePitch;
        }
        return markup;
    };
    const Markup outline = style.outline.empty() ? "" : layer(style.outline, style.outlineWidth + thickening);
    return outline + layer(style.fill, thickening);
}

double TextWidth(const std::string& text, const TextStyle& style) {
    double widest = 0;
    for (const std::string& line : Lines(text)) {
        double width = 0;
        for (const char byte : line) {
            if (const double advance = Advance(byte); advance > 0) width += advance * style.size + style.spacing;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

double TextHeight(const std::string& text, const TextStyle& style) {
    return style.size * linePitch * static_cast<double>(Lines(text).size());
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char letter : text) {
        switch (letter) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\n': escaped += "&#10;"; break;
            default: escaped += letter;
        }
    }
    return escaped;
}

}  // namespace gorvex::baker::svg
