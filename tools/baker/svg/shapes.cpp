/*
 * Writes SVG elements as strings, and wraps or mirrors markup already made. The shape functions
 * share Attributes for paint and stroke, and Group shares Effects with it for opacity and filter.
 * Symmetric works on path text instead: it parses the half outline into segments and appends them
 * reversed, with x negated.
 */
#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>

#include "svg/svg.h"

namespace gorvex::baker::svg {
namespace {

// Each attribute brings its own leading space, and the defaults are left out, so an empty filter
// means no attribute at all.
std::string Effects(double opacity, const std::string& filter) {
    std::string attributes;
    if (opacity != 1) attributes += fmt::format(R"( opacity="{:g}")", opacity);
    if (!filter.empty()) attributes += fmt::format(R"( filter="{}")", filter);
    return attributes;
}

std::string Attributes(const Style& style) {
    std::string attributes = fmt::format(R"(fill="{}")", style.fill);
    if (!style.stroke.empty())
        attributes += fmt::format(R"( stroke="{}" stroke-width="{:g}")", style.stroke, style.width);
    return attributes + Effects(style.opacity, style.filter) + " " + style.more;
}

struct Point {
    double x, y;
};

// The last point is where the segment ends; those before it are control points.
struct Segment {
    char command;
    std::vector<Point> points;
};

// Numbers may be separated by spaces, commas or new lines. Any command other than M, L, Q and C
// throws, as does a number before the first command.
std::vector<Segment> Segments(const std::string& outline) {
    std::vector<Segment> segments;
    for (const char* at = outline.c_str(); *at != '\0';) {
        if (std::string_view(" ,\n").find(*at) != std::string_view::npos) {
            ++at;
        } else if (std::string_view("MLQC").find(*at) != std::string_view::npos) {
            segments.push_back({*at++, {}});
        } else {
            char* afterX = nullptr;
            char* afterY = nullptr;
            const Point point{std::strtod(at, &afterX), std::strtod(afterX + (*afterX == ','), &afterY)};
            // When strtod finds no number it leaves the end pointer at the start, so a missing x
            // or y shows as no progress.
            if (segments.empty() || afterY <= afterX) throw std::runtime_error("cannot mirror " + outline);
            segments.back().points.push_back(point);
            at = afterY;
        }
    }
    return segments;
}

}  // namespace

Markup Path(const std::string& outline, const Style& style) {
    return fmt::format(R"(<path d="{}" {}/>)", outline, Attributes(style));
}

Markup Line(const std::string& outline, const std::string& color, double width, double opacity) {
    return Path(outline, {.stroke = color, .width = width, .opacity = opacity});
}

Markup Rect(double x, double y, double width, double height, const Style& style, double radius) {
    return fmt::format(R"(<rect x="{:g}" y="{:g}" width="{:g}" height="{:g}" rx="{:g}" {}/>)", x, y, width, height,
                       radius, Attributes(style));
}

Markup Circle(double x, double y, double radius, const Style& style) {
    return fmt::format(R"(<circle cx="{:g}" cy="{:g}" r="{:g}" {}/>)", x, y, radius, Attributes(style));
}

Markup Ellipse(double x, double y, double radiusX, double radiusY, const Style& style) {
    return fmt::format(R"(<ellipse cx="{:g}" cy="{:g}" rx="{:g}" ry="{:g}" {}/>)", x, y, radiusX, radiusY,
                       Attributes(style));
}

std::string Symmetric(const std::string& half) {
    const std::vector<Segment> segments = Segments(half);
    for (const Segment& segment : segments) {
        if (segment.points.empty()) throw std::runtime_error("cannot mirror " + half);
    }
    std::string outline = half;
    const auto append = [&](Point point) { outline += fmt::format("{:g} {:g} ", -point.x, point.y); };
    // Walks back from the last segment to the one after the M. Each keeps its command, takes its
    // control points in reverse order and ends where the segment before it ended. "M0 -10L5 0L0
    // 10" gains "L-5 0 L-0 -10 Z". The half should start and end on x = 0, since the mirrored side
    // carries straight on from its last point.
    for (size_t i = segments.size(); i-- > 1;) {
        const std::vector<Point>& points = segments[i].points;
        outline += segments[i].command;
        for (size_t k = points.size() - 1; k-- > 0;) append(points[k]);
        append(segments[i - 1].points.back());
    }
    return outline + "Z";
}

// SVG applies the list from right to left: scale, turn, then move, so x and y are not scaled. With
// scale 2, turn 90 and x = 5, the point (10,0) goes to (20,0), (0,20) and then (5,20).
Markup Group(const Markup& content, const Place& place) {
    return fmt::format(R"x(<g transform="translate({:g} {:g}) rotate({:g}) scale({:g})"{}>{}</g>)x", place.x, place.y,
                       place.turn, place.scale, Effects(place.opacity, place.filter), content);
}

Markup Flipped(const Markup& content) {
    return R"x(<g transform="scale(-1 1)">)x" + content + "</g>";
}

// The mirror line is x = 0 of the content itself, so place the content before mirroring it.
// Lettering would read backwards in the copy.
Markup Mirrored(const Markup& content) {
    return content + Flipped(content);
}

Markup Clipped(const std::string& outline, const Markup& content) {
    // The rest starts with the closing bracket because a clip path needs no attributes beyond its
    // id.
    const std::string clip = Define("clipPath", fmt::format(R"(><path d="{}"/></clipPath>)", outline));
    return fmt::format(R"(<g clip-path="{}">{}</g>)", clip, content);
}

}  // namespace gorvex::baker::svg
