/*
 * Turns surfaces given as functions of u and v into shaded pixels that hide and shadow one
 * another. Add samples a surface, or one built by AddBall or AddTube, into a grid of corners
 * placed by the stage, and keeps it as a patch. Draw runs Scan over the triangles of every patch
 * to fill one depth buffer, and only then asks Shade for colours, since shadows and outlines look
 * at neighbouring samples. Whatever moves the stage must therefore come before Add, and Draw comes
 * last.
 */
#include "paintings/subjects/sculpture.h"

namespace gorvex::baker::paint {
namespace {

constexpr int oversampling = 2;

}  // namespace

// Both step counts divide the indices, so they must be above zero. The surface function is used
// only during the call, but the skin is kept until Draw, so its colour function must own what it
// reads.
void Sculpture::Add(int stepsU, int stepsV, const std::function<Solid(double, double)>& surface, Skin skin) {
    Grid<Corner> corners(stepsU + 1, stepsV + 1);
    corners.Each([&](int i, int j, Corner& corner) {
        corner.uv = Vec(1.0 * i / stepsU, 1.0 * j / stepsV);
        const Solid point = surface(corner.uv.x, corner.uv.y);
        const Vec pitched = Vec(point.z, point.y).Along(pitch_);
        const Vec at = stage_.ToPixels({point.x, pitched.y});
        // Depth is brought to the same unit as x and y, because the normals and the shadow slopes
        // in Shade compare the two directly.
        corner.at = Solid{at.x, at.y, pitched.x / stage_.pixel()} * oversampling;
    });
    // A second pass, as a normal needs the finished positions of the corners on either side.
    corners.Each([&](int i, int j, Corner& corner) {
        const Solid alongU = corners.Nearest({i + 1, j}).at - corners.Nearest({i - 1, j}).at;
        const Solid alongV = corners.Nearest({i, j + 1}).at - corners.Nearest({i, j - 1}).at;
        corner.normal = alongU.Cross(alongV).unit();
    });
    patches_.push_back({std::move(corners), std::move(skin)});
}

void Sculpture::AddBall(Solid centre, Solid radii, Skin skin) {
    // One step per pixel of radius within limits: 9 pixels give 9 steps from pole to pole and 18
    // around.
    const int steps = std::clamp(Floor(radii.x / stage_.pixel()), 4, 16);
    Add(
        steps * 2, steps,
        [&](double u, double v) {
            // The small extra radius keeps the poles from shrinking to a point, where the
            // difference along u would vanish and leave no normal.
            const Vec ring = Polar(u * tau, std::sin(v * pi) + 0.001);
            return centre + Solid{ring.x * radii.x, -std::cos(v * pi) * radii.y, ring.y * radii.z};
        },
        std::move(skin));
}

void Sculpture::AddTube(const Path& spine, double z, double startRadius, double endRadius, Skin skin) {
    Add(
        10, static_cast<int>(spine.size()),
        [&](double u, double v) {
            const Vec ring = Polar(u * tau, Mix(startRadius, endRadius, v));
            // The ring's x goes across the spine's heading and its y into depth, so the section
            // stays square to the curve.
            const Vec at = PointAt(spine, v) + HeadingAt(spine, v).across() * ring.x;
            return Solid{at.x, at.y, z + ring.y};
        },
        std::move(skin));
}

void Sculpture::Scan(Grid<Sample>& samples, Vec origin, int patch, const Corner& a, const Corner& b, const Corner& c) {
    const Vec start = Vec(a.at.x, a.at.y) - origin;
    const Vec toB(b.at.x - a.at.x, b.at.y - a.at.y);
    const Vec toC(c.at.x - a.at.x, c.at.y - a.at.y);
    // Twice the signed area. Its sign tells which side faces the viewer, and triangles seen
    // edge-on are dropped before anything is divided by it.
    const double area = toB.across().Dot(toC);
    if (std::abs(area) < 1e-6) {
        return;
    }
    // A dot product with these gives a corner's share: forB yields 1 at b and 0 at a and c. With b
    // at (4, 0) and c at (0, 4) from a, the place (1, 2) has shares of 0.25 for b, 0.5 for c and
    // 0.25 for a.
    const Vec forB = toC.across() / -area;
    const Vec forC = toB.across() / area;
    const int right = std::min(samples.width() - 1, Floor(start.x + std::max({0.0, toB.x, toC.x})));
    const int bottom = std::min(samples.height() - 1, Floor(start.y + std::max({0.0, toB.y, toC.y})));
    for (int y = std::max(0, Floor(start.y + std::min({0.0, toB.y, toC.y})) + 1); y <= bottom; ++y) {
        for (int x = std::max(0, Floor(start.x + std::min({0.0, toB.x, toC.x})) + 1); x <= right; ++x) {
            const double shareB = (Vec(x, y) - start).Dot(forB);
            const double shareC = (Vec(x, y) - start).Dot(forC);
            const double shareA = 1 - shareB - shareC;
            const double z = a.at.z * shareA + b.at.z * shareB + c.at.z * shareC;
            // Greater z is nearer, and at equal depth the earlier surface stays. The slight
            // tolerance keeps samples on a shared edge from falling between two triangles.
            if (std::min({shareA, shareB, shareC}) < -1e-6 || z <= samples(x, y).z) {
                continue;
            }
            // Both sides of a surface are lit, so the normal always faces the viewer.
            const Solid normal =
                (a.normal * shareA + b.normal * shareB + c.normal * shareC).unit() * (area > 0 ? 1 : -1);
            const Vec uv = a.uv * shareA + b.uv * shareB + c.uv * shareC;
            // The normal's z is left out, since Shade can recover it from the unit length once the
            // normal faces the viewer.
            samples(x, y) = {static_cast<float>(z),        static_cast<float>(uv.x),     static_cast<float>(uv.y),
                             static_cast<float>(normal.x), static_cast<float>(normal.y), patch};
        }
    }
}

// The sample must be covered, because its patch number is used as an index; Draw skips those that
// still hold -1.
Colour Sculpture::Shade(const Grid<Sample>& samples, int x, int y) const {
    const Sample& sample = samples(x, y);
    const Skin& skin = patches_[sample.patch].skin;
    const Colour surface = skin.colour({sample.u, sample.v});
    const Vec sun = stage_.light.from;
    const Vec tilt(sample.normalX, sample.normalY);
    const double front = std::sqrt(Clamp(1 - tilt.Dot(tilt)));
    const double facing = tilt.Dot(sun) * 0.78 + front * 0.62;
    if (stage_.manner.flat) {
        const int reach = 1 + Floor(stage_.manner.outline * 2.5);
        const auto isEdge = [&](int dx, int dy) {
            const Sample& beside = samples.Nearest({x + dx, y + dy});
            // Only the nearer surface carries the line, so a boundary is inked on one side. Empty
            // samples lie far behind with patch -1, which makes the silhouette an edge too.
            return beside.patch != sample.patch && beside.z < sample.z;
        };
        const bool onEdge = isEdge(reach, 0) || isEdge(-reach, 0) || isEdge(0, reach) || isEdge(0, -reach);
        const Colour colour = stage_.Lit(surface, 0.72 + 0.3 * facing);
        return onEdge ? Mix(colour * colour * 0.8, stage_.manner.ink, 0.4) : colour;
    }

    // Whatever stands between this point and the light shadows it.
    double shadow = 0;
    const double stride = std::min(samples.width(), samples.height()) * 0.022 * (0.4 + Hash(x, y));
    for (const double step : {0.5, 1.3, 2.6, 4.5}) {
        const Sample& blocker =
            samples.Nearest(Vec(x, y) + (sun + sun.across() * (Hash(y, x) - 0.5) * 0.7) * (step * stride));
        // A blocker counts by how steeply it rises above the sample: nothing up to a slope of 0.6,
        // the full 0.3 from 1.3. Four steps can add up to 1.2, hence the clamps below.
        shadow += Smooth(0.6, 1.3, (blocker.z - sample.z) / (step * stride)) * 0.3;
    }
    const double light = (Mix(facing, 0.55 + 0.45 * facing, skin.sheer) * 1.15 - 0.08) * (1 - Clamp(shadow) * 0.75);
    const Colour deepened = Mix(surface * Mix(white, surface * 1.05, 0.4 + skin.sheer * 0.5), surface, Clamp(light));
    Colour colour = stage_.Lit(deepened, std::max(light, -0.1)) +
                    surface * stage_.light.sun * (0.16 * Smooth(0.55, 1, -tilt.Dot(sun)));
    if (skin.metal > 0) {
        const double room = Bell((tilt.x - sun.x * 0.62) / 0.17) + 0.4 * Bell((tilt.x + sun.x * 1.05) / 0.12) +
                            0.45 * Noise(tilt * Vec(5, 2.5));
        colour = Mix(colour, colour * (0.5 + room * 0.95), skin.metal);
    }
    // The highlight sits where the normal is halfway between viewer and light: (0.78, 0.62) plus
    // (0, 1), made unit length, leans by about 0.43. A tight spot lies within a wide, faint one.
    const double glint = skin.gloss * Smooth(0.17, 0.07, (tilt - sun * 0.43).length()) +
                         skin.gloss * 0.22 * Smooth(0.5, 0, (tilt - sun * 0.43).length());
    Colour result = Mix(colour, stage_.light.sun, Clamp(glint * (1 - Clamp(shadow))));
    // See-through surfaces thicken towards their rim: an alpha of 0.3 becomes 0.86 where the
    // surface turns fully sideways, before any glint.
    result.a = Clamp(surface.a + glint + (1 - surface.a) * Square(1 - front) * 0.8);
    return result;
}

void Sculpture::Draw() {
    Path extent;
    for (Patch& patch : patches_) {
        patch.corners.Each(
            [&](int, int, const Corner& corner) { extent.push_back(Vec(corner.at.x, corner.at.y) / oversampling); });
    }
    const Box box = BoundsOf(extent);
    const int left = std::max(0, Floor(box.low.x) - 1);
    const int top = std::max(0, Floor(box.low.y) - 1);
    const int width = std::min(stage_.picture.width(), Floor(box.high.x) + 3) - left;
    const int height = std::min(stage_.picture.height(), Floor(box.high.y) + 3) - top;
    // Nothing of it lies on the picture. A box from 120 to 140 on a picture 100 wide gives 100 -
    // 119 = -19.
    if (width < 1 || height < 1) {
        return;
    }

    Grid<Sample> samples(width * oversampling, height * oversampling);
    const Vec origin = Vec(left, top) * oversampling;
    for (int index = 0; index < std::ssize(patches_); ++index) {
        const Grid<Corner>& corners = patches_[index].corners;
        for (int j = 1; j < corners.height(); ++j) {
            for (int i = 1; i < corners.width(); ++i) {
                // Both triangles of a cell go round the same way, so the sign of their area flips
                // the normals alike.
                Scan(samples, origin, index, corners(i - 1, j - 1), corners(i, j - 1), corners(i, j));
                Scan(samples, origin, index, corners(i - 1, j - 1), corners(i, j), corners(i - 1, j));
            }
        }
    }

    const KeptPose kept(stage_);
    stage_.pose.detail = 1;
    stage_.BeginShape();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum;
            double cover = 0;
            for (int i = 0; i < oversampling * oversampling; ++i) {
                const int column = x * oversampling + i % oversampling;
                const int row = y * oversampling + i / oversampling;
                if (samples(column, row).patch < 0) {
                    continue;
                }
                const Colour colour = Shade(samples, column, row);
                sum += colour * colour.a;
                cover += colour.a;
            }
            if (cover > 0) {
                // Colours were weighted by alpha, so they are divided by the cover, and the cover
                // by all four samples. Two opaque samples out of four give their own average
                // colour at half opacity.
                stage_.Put(left + x, top + y, (sum * (1 / cover)).Faded(cover / Square(oversampling)));
            }
        }
    }
}

}  // namespace gorvex::baker::paint
