/*
 * Paints shapes, dabs and glows onto a picture, in coordinates set by the current pose. Fill
 * rasterises a path, shades it and hands its pixels to Put, which blends them into the picture,
 * records them in marks and reflects them into mirror. Contour draws its line as a filled ribbon,
 * and Dab goes to Put without a path. Shine writes to picture and mirror itself through Over, so
 * it leaves marks alone. A fill can also leave its mask behind as a stencil that later fills are
 * cut to.
 */
#include "paintings/core/stage.h"

namespace gorvex::baker::paint {
namespace {

// The radius in pixels over which a cushion of this outline curves away.
int CushionRadius(const Field& cover) {
    double area = 0;
    for (int y = 0; y < cover.height(); ++y) {
        for (int x = 0; x < cover.width(); ++x) {
            area += cover(x, y);
        }
    }
    // Area over the longer side is the mean thickness, so long thin shapes get a small radius: a
    // fully covered field of 40 by 12 gives 4. The result is at least 1, so the blur has an
    // effect.
    return 1 + Floor(0.3 * area / std::max(cover.width(), cover.height()));
}

}  // namespace

Paint Gradient(Ramp ramp, Vec from, Vec to) {
    if (ramp.stops.size() == 1) {
        return ramp[0];
    }
    // Dividing by the squared length makes the dot product run from 0 at `from` to 1 at `to`. The
    // small term keeps equal ends from dividing by zero; the first stop then fills the whole
    // shape.
    const Vec step = (to - from) / ((to - from).Dot(to - from) + 1e-9);
    return [ramp = std::move(ramp), from, step](Vec at) { return ramp((at - from).Dot(step)); };
}

Stage::Stage(int width, int height, Manner drawn)
    : manner(drawn), picture(width, height, white), mirror(width, height, white), marks(width, height) {}

Vec Stage::FromPixels(Vec point) const {
    const Vec offset = point - pose.origin;
    // Solves offset = axisX * x + axisY * y, so the axes must not be parallel. With axes (2, 0)
    // and (0, 2), an offset of (6, 4) gives (3, 2).
    return Vec(pose.axisY.across().Dot(offset) * -1, pose.axisX.across().Dot(offset)) /
           pose.axisX.across().Dot(pose.axisY);
}

Vec Stage::sunward() const {
    return FromPixels(pose.origin + light.from).unit();
}

void Stage::Place(Vec at, double size, double turn) {
    const Vec axis = Polar(turn, std::abs(size) / 100);
    const Vec origin = ToPixels(at);
    // Measured in the old pose, before any of it is overwritten, so placements nest. A size of 100
    // keeps the scale, and a negative one flips only the x axis: -50 is half size and mirrored.
    const Vec axisX = ToPixels(at + axis * (size < 0 ? -1 : 1)) - origin;
    pose.axisY = ToPixels(at + axis.across()) - origin;
    pose.axisX = axisX;
    pose.origin = origin;
}

void Stage::Put(int x, int y, Colour colour) {
    const float opacity = colour.a * pose.opacity;
    if (opacity < 0.003F || !picture.Holds(x, y)) {
        return;
    }
    colour = Mix(colour, light.haze, pose.far);
    // The haze has blended into the opacity as well, but that was already taken above.
    colour.a = 1;
    picture(x, y) = Mix(picture(x, y), colour, opacity);
    Mark& mark = marks(x, y);
    mark.water *= 1 - opacity;
    mark.glow = Mix(mark.glow, pose.glow, opacity);
    // Only paint that covers nearly half the pixel or more takes over these marks, which can't be
    // blended as water and glow are.
    if (opacity > 0.45F) {
        mark.flow = pose.flow;
        mark.detail = pose.detail;
        mark.far = pose.far;
        mark.shape = shapes_;
    }
    if (pose.foot) {
        // Reflects about the foot line: with the foot at 100, row 90 lands on row 110. Rows below
        // the foot fail the next test and cast no reflection.
        const int row = 2 * Floor(*pose.foot) - y;
        if (row >= y && row < mirror.height()) {
            mirror(x, row) = Mix(mirror(x, row), colour * (1 + pose.glow * 0.7), opacity);
        }
    }
}

Field Stage::Cushion(const Mask& mask, double round) const {
    const int radius = CushionRadius(mask.cover);
    const Field height = mask.cover.Blurred(radius);
    return height.Map([&](int x, int y, float level) -> float {
        // Slopes flatten as the radius grows, so multiplying by it keeps the shading about equally
        // strong at any size. Sides facing the light come out positive, and the last term darkens
        // the rim.
        return round * (-SlopeAt(height, x, y).Dot(light.from) * radius * 2.2 - (1 - level) * 0.5);
    });
}

void Stage::Fill(const Path& path, const Paint& paint, Finish finish) {
    Path pixels = path;
    for (Vec& point : pixels) {
        point = ToPixels(point);
    }
    const int blur = Floor(finish.soft / pixel() + 0.5);
    // Two blur passes of this radius spread the edge by twice as much, and the margin gives it
    // room.
    Mask mask = Rasterise(pixels, picture.width(), picture.height(), 2 * blur + (finish.round > 0 ? 2 : 0));
    if (mask.cover.width() == 0) {
        return;
    }
    if (blur > 0) {
        mask.cover = mask.cover.Blurred(blur);
    }
    Field shading = finish.round > 0 ? Cushion(mask, finish.round * (manner.flat ? 0.3 : 1)) : Field();
    // The new number marks this shape's pixels in Put and also moves its mottling to another
    // stretch of noise.
    const Vec pool(Hash(static_cast<int>(++shapes_), 1) * 64, 0);
    mask.cover.Each([&](int column, int row, float cover) {
        if (cover < 0.004F) {
            return;
        }
        const int x = mask.left + column;
        const int y = mask.top + row;
        float turn = shading.Holds(column, row) ? shading(column, row) : 0;
        if (finish.inside) {
            const int u = x - stencil_.left;
            const int v = y - stencil_.top;
            // Beyond the stencil's own grid nothing is painted. cover is a copy, so a mask kept as
            // the next stencil isn't cut by this one.
            cover *= stencil_.cover.Holds(u, v) ? stencil_.cover(u, v) : 0;
            turn += stencilShading_.Holds(u, v) ? stencilShading_(u, v) : 0;
        }
        Colour colour = paint.shader ? paint.shader(FromPixels({x + 0.5, y + 0.5})) : paint.colour;
        if (turn != 0) {
            colour = turn > 0 ? colour * (1 + turn * 0.3) : Mix(colour, colour * light.shade * 0.85, Clamp(-turn));
        }
        if (manner.mottle > 0 && finish.outline) {
            // Dark paint mottles more than light: the last factor is 1.15 for black and 0.15 for
            // white.
            colour = colour * (1 + manner.mottle * Fractal(Vec(x, y) / 26 + pool, 3) * (1.15 - colour.luma()));
        }
        Put(x, y, colour.Faded(cover));
    });
    if (finish.outline && !finish.inside && manner.outline > 0) {
        Path closed = path;
        closed.push_back(path.front());
        Contour(closed);
    }
    if (finish.stencil) {
        // Moves the mask and shading away, so this has to follow the painting above.
        stencil_ = std::move(mask);
        stencilShading_ = std::move(shading);
    }
}

void Stage::Contour(const Path& spine) {
    if (manner.outline <= 0 || !pose.inked) {
        return;
    }
    // Small things take a lighter line, or they would drown in it.
    const double extent = BoundsOf(spine).size().length() / pixel();
    // The line reaches its full width at an extent of 91 pixels; at 14 it has 0.45 of it.
    const double width = manner.outline * pixelsPerUnit * pixel() * Clamp(0.35 + extent / 140);
    const auto pressure = [&](double t) { return width * (1 + 0.4 * Noise({t * extent / 25, extent})); };
    Fill(Ribbon(spine, pressure), manner.ink);
}

void Stage::Dab(Vec at, Vec radii, double angle, Colour colour) {
    const Vec centre = ToPixels(at);
    const Vec axis = (ToPixels(at + Polar(angle)) - centre).unit();
    const Vec reach = radii / pixel() + Vec(0.15, 0.15);
    const Vec extent(Vec(axis.x * reach.x, axis.y * reach.y).length() + 0.5,
                     Vec(axis.y * reach.x, axis.x * reach.y).length() + 0.5);
    const Vec along = axis / reach.x;
    const Vec across = axis.across() / reach.y;
    const double crispness = std::min(reach.x, reach.y);
    ++shapes_;
    for (int y = Floor(centre.y - extent.y); y <= centre.y + extent.y; ++y) {
        for (int x = Floor(centre.x - extent.x); x <= centre.x + extent.x; ++x) {
            const Vec offset = Vec(x + 0.5, y + 0.5) - centre;
            // Scaling by the shorter radius turns the distance into rough pixels and softens the
            // rim over about one. With a crispness of 4, cover is 1 at distance 0.875, 0.5 at 1
            // and 0 at 1.125.
            const double cover = (1 - Vec(offset.Dot(along), offset.Dot(across)).length()) * crispness + 0.5;
            if (cover > 0) {
                Put(x, y, colour.Faded(std::min(cover, 1.0)));
            }
        }
    }
}

void Stage::Shine(Vec at, Vec radii, Colour colour) {
    constexpr double reach = 2.6;
    Over({at - radii * reach, at + radii * reach}, [&](int x, int y, Vec point) {
        const double distance = Vec((point.x - at.x) / radii.x, (point.y - at.y) / radii.y).length();
        // Falls to 0 exactly at reach, so the edge of the box that Over visits doesn't show.
        const Colour added = colour * (colour.a * Square(Clamp(1 - distance / reach)) / (1 + distance * distance));
        picture(x, y) = Screen(picture(x, y), added);
        const int row = pose.foot ? 2 * Floor(*pose.foot) - y : -1;
        if (row >= y && row < mirror.height()) {
            mirror(x, row) = Screen(mirror(x, row), added);
        }
    });
}

void Stage::Over(Box box, const std::function<void(int, int, Vec)>& visit) const {
    Path corners = Rectangle(box.low, box.high);
    for (Vec& corner : corners) {
        corner = ToPixels(corner);
    }
    const Box pixels = BoundsOf(corners);
    // The mapping is linear, so one step serves for each pixel along a row and FromPixels runs
    // only once per row.
    const Vec step = FromPixels({1, 0}) - FromPixels({0, 0});
    // Clipping to the picture here is what lets Shine index it without a check. A turned box is
    // visited by its upright bounds, so points outside it turn up too.
    for (int y = std::max(0, Floor(pixels.low.y)); y < picture.height() && y < pixels.high.y; ++y) {
        const Vec start = FromPixels({0.5, y + 0.5});
        for (int x = std::max(0, Floor(pixels.low.x)); x < picture.width() && x < pixels.high.x; ++x) {
            visit(x, y, start + step * x);
        }
    }
}

}  // namespace gorvex::baker::paint
