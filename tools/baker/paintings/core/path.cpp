/*
 * Builds, measures and rasterises outlines held as lists of points. Trace samples a function and
 * underlies Oval and Bow; Spline, Roughened and Ribbon each make a new path from a given one.
 * Rasterise closes the outline itself, lets AddEdge record the signed change of coverage along
 * each edge, then sums each row from left to right into a mask.
 */
#include "paintings/core/path.h"

namespace gorvex::baker::paint {
namespace {

// Adds the signed area that an edge sweeps; a running sum along each row then gives the coverage.
void AddEdge(Field& area, Vec from, Vec to) {
    // A level edge sweeps no area, and its lean would divide by zero.
    if (std::abs(from.y - to.y) < 1e-9) {
        return;
    }
    const double sign = from.y < to.y ? 1 : -1;
    if (sign < 0) {
        std::swap(from, to);
    }
    const double lean = (to.x - from.x) / (to.y - from.y);
    const double lastColumn = area.width() - 1.001;
    for (int y = std::max(0, Floor(from.y)); y < area.height() && y < to.y; ++y) {
        const double top = std::max<double>(y, from.y);
        const double bottom = std::min<double>(y + 1, to.y);
        // An edge beyond the left side is held at column 0 rather than dropped, so the pixels to
        // its right still count as covered. The limit on the right leaves room for the write to
        // Floor(x) + 1.
        const double start = Clamp(from.x + (top - from.y) * lean, 0, lastColumn);
        const double end = Clamp(from.x + (bottom - from.y) * lean, 0, lastColumn);
        // Each piece spans about half a pixel at most and is treated as upright at its middle: a
        // run of 1.3 pixels is cut into 3.
        const int pieces = 1 + Floor(std::abs(end - start) * 2);
        const double share = sign * (bottom - top) / pieces;
        for (int piece = 0; piece < pieces; ++piece) {
            const double x = Mix(start, end, (piece + 0.5) / pieces);
            // An upright edge through a whole row at x = 2.25 adds 0.75 to column 2 and 0.25 to
            // column 3, so the running sum reads 0, 0, 0.75, 1.
            area(Floor(x), y) += share * (1 - Fraction(x));
            area(Floor(x) + 1, y) += share * Fraction(x);
        }
    }
}

}  // namespace

Box BoundsOf(const Path& path) {
    Box box{path.at(0), path.at(0)};
    for (const Vec point : path) {
        box.low = {std::min(box.low.x, point.x), std::min(box.low.y, point.y)};
        box.high = {std::max(box.high.x, point.x), std::max(box.high.y, point.y)};
    }
    return box;
}

double LengthOf(const Path& path) {
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += (path[i] - path[i - 1]).length();
    }
    return length;
}

Vec PointAt(const Path& path, double t) {
    // Shares are counted in points, not in length: with 5 points, t = 0.6 lies 0.4 of the way from
    // point 2 to point 3.
    const double place = Clamp(t) * static_cast<double>(path.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return Mix(path.at(index), path[std::min(index + 1, path.size() - 1)], Fraction(place));
}

Vec HeadingAt(const Path& path, double t) {
    return (PointAt(path, t + 0.02) - PointAt(path, t - 0.02)).unit();
}

double HeightAt(const Path& path, double x) {
    // The search is binary, so the points must be sorted by x. Past either end the height of the
    // end point holds.
    const auto after = std::ranges::partition_point(path, [x](Vec point) { return point.x < x; });
    if (after == path.begin()) {
        return path.at(0).y;
    }
    if (after == path.end()) {
        return path.back().y;
    }
    const Vec before = *(after - 1);
    return Mix(before.y, after->y, (x - before.x) / (after->x - before.x));
}

Path Rectangle(Vec corner, Vec opposite) {
    return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

Path Oval(Vec centre, Vec radii) {
    Path path = Trace(56, [&](double t) { return centre + Polar(t * tau) * radii; });
    // Trace returns both ends, which coincide on an oval; dropping the last leaves 56 distinct
    // points.
    path.pop_back();
    return path;
}

Path Trace(int steps, const std::function<Vec(double)>& curve) {
    Path path;
    path.reserve(steps + 1);
    for (int step = 0; step <= steps; ++step) {
        path.push_back(curve(static_cast<double>(step) / steps));
    }
    return path;
}

Path Bow(Vec from, Vec pull, Vec to) {
    return Trace(12, [&](double t) { return Mix(Mix(from, pull, t), Mix(pull, to, t), t); });
}

Path Spline(const Path& points, bool closed) {
    constexpr int steps = 10;
    const int count = static_cast<int>(points.size());
    // A closed path wraps round, while an open one repeats its end points. A neighbour equal to
    // the point itself adds a zero direction, so the handle then follows its own span; doubled
    // points become corners in the same way.
    const auto point = [&](int i) { return points.at(closed ? (i + count) % count : std::clamp(i, 0, count - 1)); };
    Path path;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const Vec from = point(i);
        const Vec to = point(i + 1);
        const double span = (to - from).length();
        if (span == 0) {
            continue;
        }
        // Handles are as long as their own span allows, so a short span beside a long one makes no loop.
        const Vec leave = from + ((from - point(i - 1)).unit() + (to - from).unit()).unit() * (span * 0.36);
        const Vec arrive = to - ((point(i + 2) - to).unit() + (to - from).unit()).unit() * (span * 0.36);
        // A span leaves out its own end, which the next one supplies as its start; only an open
        // path has to add its last point. Four points give 31 open and 40 closed.
        for (int step = 0; step < steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            const Vec middle = Mix(leave, arrive, t);
            path.push_back(Mix(Mix(Mix(from, leave, t), middle, t), Mix(middle, Mix(arrive, to, t), t), t));
        }
    }
    if (!closed) {
        path.push_back(points.back());
    }
    return path;
}

Path Roughened(const Path& path, double amount, double wavelength) {
    Path rough;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // Takes about 14 samples to a wavelength: a segment of 10 at wavelength 20 gets 8 steps.
        const int steps = 1 + Floor((path[i + 1] - path[i]).length() * 14 / wavelength);
        for (int step = 0; step < steps; ++step) {
            rough.push_back(Mix(path[i], path[i + 1], static_cast<double>(step) / steps));
        }
    }
    rough.push_back(path.back());
    for (Vec& point : rough) {
        const Vec at = point / wavelength;
        // The push depends on position alone, so points that coincide stay together. The second
        // sample is taken elsewhere so that x and y don't move in step.
        point += Vec(Fractal(at), Fractal(at + Vec(19.5, 7.2))) * amount;
    }
    return rough;
}

Path Ribbon(const Path& spine, const std::function<double(double)>& width) {
    const std::size_t last = spine.size() - 1;
    Path outline(spine.size() * 2);
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec heading =
            (spine[std::min(i + 1, last)] - spine[i]).unit() + (spine[i] - spine[i > 0 ? i - 1 : 0]).unit();
        const Vec side = heading.unit().across() * (width(static_cast<double>(i) / static_cast<double>(last)) / 2);
        outline[i] = spine[i] + side;
        // One side is filled from the front and the other from the back, so the outline runs out
        // and returns: with 3 spine points the pairs are 0 and 5, 1 and 4, 2 and 3. The spine
        // needs at least two points.
        outline[outline.size() - 1 - i] = spine[i] - side;
    }
    return outline;
}

Path Ribbon(const Path& spine, double startWidth, double endWidth) {
    return Ribbon(spine, [=](double t) { return Mix(startWidth, endWidth, t); });
}

Mask Rasterise(const Path& pixels, int width, int height, int margin) {
    const Box box = BoundsOf(pixels);
    Mask mask{std::max(-margin, Floor(box.low.x) - margin), std::max(-margin, Floor(box.low.y) - margin)};
    // Leaves spare columns for the spill of the rightmost edge: x from 3.2 to 7.5 without a margin
    // gives left = 3 and columns 3 to 9.
    const int columns = std::min(width, Floor(box.high.x) + 1) + margin + 2 - mask.left;
    const int rows = std::min(height, Floor(box.high.y) + 1) + margin - mask.top;
    if (columns < 2 || rows < 1) {
        // Nothing falls on the grid, which callers can tell by a cover of width 0.
        return mask;
    }
    mask.cover = Field(columns, rows);
    const Vec corner(mask.left, mask.top);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        AddEdge(mask.cover, pixels[i] - corner, pixels[(i + 1) % pixels.size()] - corner);
    }
    for (int y = 0; y < rows; ++y) {
        float sum = 0;
        for (int x = 0; x < columns; ++x) {
            sum += mask.cover(x, y);
            // The absolute value makes the direction of the outline irrelevant, and the limit
            // stops overlaps wound the same way from counting twice.
            mask.cover(x, y) = std::min(std::abs(sum), 1.0F);
        }
    }
    return mask;
}

}  // namespace gorvex::baker::paint
