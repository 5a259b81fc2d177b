/*
 * Builds a small SVG for each caption and plans it as a picture job. Titles and artists differ
 * just in their Lettering; AddCaption estimates the width of the text, shrinks the letters if they
 * would pass the widest caption, and fits the picture around them.
 */
#include "paintings/captions.h"

#include <fmt/core.h>

#include <algorithm>

namespace gorvex::baker::paint {
namespace {

constexpr double widest = 400;
constexpr double margin = 4;

// The height is fixed for each kind, even when the letters shrink. The two colours are the ends of
// the gradient on the face.
struct Lettering {
    double size;
    double height;
    const char* top;
    const char* bottom;
};

constexpr Lettering titleLettering{.size = 32, .height = 44, .top = "#FFF8DC", .bottom = "#E2B655"};
constexpr Lettering artistLettering{.size = 24, .height = 34, .top = "#FFFFFF", .bottom = "#EFE3C6"};

// Japanese letters are square; the few others, blanks mostly, are about half as wide.
double WidthInEms(const std::string& text) {
    double ems = 0;
    for (const unsigned char byte : text) {
        // Counts UTF-8 characters by their first byte: 0xc0 and up starts a longer one, below 0x80
        // is ASCII, and the bytes between only continue a character.
        ems += byte >= 0xc0 ? 1 : byte < 0x80 ? 0.55 : 0;
    }
    return ems;
}

JobRef AddCaption(Plan& plan, const std::string& name, const std::string& text, const Lettering& lettering) {
    // Fourteen Japanese letters get 392 / 14 = 28 instead of 32, and a width of 400; five keep 32
    // and take 168.
    const double size = std::min(lettering.size, (widest - 2 * margin) / WidthInEms(text));
    const double width = static_cast<int>(size * WidthInEms(text) + 2 * margin);
    // The text is drawn twice, a dark outline below and the gradient face on top. CDATA lets it
    // contain "&" and "<".
    const std::string document = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">
<linearGradient id="face" x2="0" y2="1"><stop offset=".3" stop-color="{2}"/><stop offset=".85" stop-color="{3}"/></linearGradient>
<g font-family="'Noto Serif CJK JP'" font-weight="bold" font-size="{4}" text-anchor="middle" stroke-linejoin="round">
<text x="{5}" y="{6}" stroke="#2A1606" stroke-width="4"><![CDATA[{7}]]></text>
<text x="{5}" y="{6}" fill="url(#face)" stroke="url(#face)" stroke-width=".4"><![CDATA[{7}]]></text></g></svg>)svg",
        width, lettering.height, lettering.top, lettering.bottom, size, width / 2, lettering.height / 2 + size * 0.37,
        text);
    return AddSvgPicture(plan, name, document, {width, lettering.height});
}

}  // namespace

JobRef AddTitleCaption(Plan& plan, const std::string& name, const std::string& title) {
    return AddCaption(plan, name, title, titleLettering);
}

JobRef AddArtistCaption(Plan& plan, const std::string& name, const std::string& artist) {
    return AddCaption(plan, name, artist, artistLettering);
}

}  // namespace gorvex::baker::paint
