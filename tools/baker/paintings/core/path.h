// Outlines as runs of points, and their coverage of the pixel grid.
#pragma once

#include <functional>

#include "paintings/core/grid.h"

namespace gorvex::baker::paint {

using Path = std::vector<Vec>;

struct Box {
    Vec low;
    Vec high;

    Vec size() const { return high - low; }
    Vec centre() const { return Mix(low, high, 0.5); }
};

Box BoundsOf(const Path& path);
double LengthOf(const Path& path);
// The point a share t of the way through the path's points, and the direction there.
Vec PointAt(const Path& path, double t);
Vec HeadingAt(const Path& path, double t);
// The y of a path that runs from left to right.
double HeightAt(const Path& path, double x);

Path Rectangle(Vec corner, Vec opposite);
Path Oval(Vec centre, Vec radii);
// The points of curve(t) for t from 0 to 1.
Path Trace(int steps, const std::function<Vec(double)>& curve);
Path Bow(Vec from, Vec pull, Vec to);
// A smooth curve through the points; a point given twice is a corner.
Path Spline(const Path& points, bool closed = false);
// The path cut into short steps and pushed about by noise of the given wavelength.
Path Roughened(const Path& path, double amount, double wavelength);
// The outline of a stroke along the spine, width(t) wide.
Path Ribbon(const Path& spine, const std::function<double(double)>& width);
Path Ribbon(const Path& spine, double startWidth, double endWidth);

// How much of each pixel a shape covers, within the box whose corner is (left, top).
struct Mask {
    int left = 0;
    int top = 0;
    Field cover;
};

// Scenes have tens of thousands of tiny shapes, for which this is far quicker than a general 2D library.
Mask Rasterise(const Path& pixels, int width, int height, int margin = 0);

}  // namespace gorvex::baker::paint
