// Mountains and rock, modelled in relief and lit by the scene's light.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// A range whose peaks are the line's points, as heights above `base` over a plan of x and depth.
class Massif {
public:
    // Heights are measured upwards from `base`, while y grows downwards: with a base of 200, a
    // point at y = 120 is a peak 80 high. Each point must lie above the base, because HeightAt
    // divides by the peak's height. Peaks other than cones are moved a little in depth, so that
    // they do not stand in one row.
    Massif(const Instruction& line, double base, Random& random)
        : slope_(line.Number("slope", 1)),
          rough_(line.Number("rough", 1)),
          isCone_(line.Has("cone")),
          seed_(random.InDisc(30)) {
        for (const Vec point : line.points) {
            peaks_.push_back({{point.x, isCone_ ? 0 : random.Spread(0.15) * (base - point.y)}, base - point.y});
            highest = std::max(highest, base - point.y);
        }
    }

    // How far the ground in front must reach for the highest peak to come down to its base.
    // Without roughness a cone gets there at a fall of about 1.99 and other peaks at about 1.16,
    // so 2.1 and 1.3 leave a margin.
    double depth() const { return highest / slope_ * (isCone_ ? 2.1 : 1.3); }

    // The peak that stands highest at a place shapes it alone, so neighbours meet in a valley
    // instead of adding up. `fall` is the distance in units of the peak's own height and slope. A
    // cone is capped flat up to a fall of 0.1. For other peaks the inner minimum keeps the curve
    // from turning upwards again far out.
    double HeightAt(Vec plan) const {
        double height = -highest;
        Vec fromPeak;
        for (const Peak& peak : peaks_) {
            const double fall = (plan - peak.plan).length() * slope_ / peak.height;
            const double own = peak.height * (isCone_ ? std::min(1.0, 1.32 * std::exp(-fall * 0.95) - 0.2)
                                                      : 1 - fall * (1.15 - 0.25 * std::min(fall, 1.5)));
            if (own > height) {
                height = own;
                fromPeak = plan - peak.plan;
            }
        }
        // Ground so far below the base is left without its costly roughness.
        if (height < -0.25 * highest) {
            return height;
        }
        if (isCone_) {
            // The noise is sampled by direction from the summit and changes slowly with distance,
            // so its ridges run down the cone like gullies.
            const Vec around = fromPeak.unit() * (3.4 + fromPeak.length() / highest * 1.3) + seed_;
            return height + rough_ * highest * (0.05 * (Ridged(around, 3) - 0.5) + 0.008 * Fractal(plan / 9, 3));
        }
        // Dividing by the height scales the ridges with the mountain.
        const Vec at = plan / (highest * 0.62) + seed_;
        return height + rough_ * highest * 0.27 * (Ridged(at + Vec(Noise(at * 0.9), 0) * 0.25, 6) - 0.55);
    }

    // How much lower than elsewhere the snow lies: in tongues down a cone, and otherwise where the ground is gentle.
    double SnowDrift(double x, double level, Vec slope) const {
        // Level ground gains 0.25 at a slope setting of 1, and ground steeper than 1.15 loses.
        if (!isCone_) {
            return 0.22 * (1.15 * slope_ - slope.length());
        }
        // The tongues widen from 7 at the summit to 31 at the base. They are centred on the first
        // peak, so a cone needs at least one point.
        return 0.3 * Ridged({(x - peaks_[0].plan.x) / (7 + 24 * (1 - level)) + seed_.x, level}, 2) - 0.15;
    }

    // Starts at 1, so that dividing by it is always possible.
    double highest = 1;

private:
    struct Peak {
        Vec plan;
        double height;
    };

    double slope_;
    double rough_;
    bool isCone_;
    Vec seed_;
    std::vector<Peak> peaks_;
};

// How much of the sun reaches each place. Light from the side throws its shadows along the rows.
Field Sunlight(const Field& heights, Vec sun) {
    // The height a sunbeam loses from one column to the next; a higher sun gives shorter shadows.
    // The 0.01 guards against a sun straight overhead.
    const double descent = Clamp(-sun.y / (std::abs(sun.x) + 0.01), 0.4, 5) / pixelsPerUnit;
    Field sunlit(heights.width(), heights.height());
    for (int row = 0; row < heights.height(); ++row) {
        double ray = 0;
        for (int i = 0; i < heights.width(); ++i) {
            // Each row is walked from the sun's side, so that ground nearer the sun comes first.
            const int x = sun.x < 0 ? i : heights.width() - 1 - i;
            // The ray sinks at each step and is lifted by ground that stands above it. Ground at
            // the ray is fully lit, and ground 2.5 or more below it is in full shadow.
            ray = std::max<double>(heights(x, row), ray - descent);
            sunlit(x, row) = Smooth(2.5, 0, ray - heights(x, row));
        }
    }
    return sunlit;
}

// Contours those stretches of a skyline that rise above `lowest`.
void ContourSummits(Stage& stage, const Path& skyline, double lowest) {
    const auto isHigh = [=](Vec point) { return point.y < lowest; };
    for (auto from = skyline.begin(); from != skyline.end();) {
        const auto to = std::find_if_not(from, skyline.end(), isHigh);
        // A single point makes no line.
        if (to - from > 1) {
            stage.Contour({from, to});
        }
        from = std::find_if(to, skyline.end(), isHigh);
    }
}

// `c` runs from summit to foot, `snow` is the share of the height that is white, `fade` is the mist at the foot.
void Peaks(Stage& stage, const Instruction& line, Random& random) {
    const double base = line.Number("base", stage.light.horizon + 1);
    const Massif massif(line, base, random);
    const Ramp colours = line.Colours("c", "9a8c88,77787c,55704c");
    // Without `snow` this is 2, well above the summit's level of about 1, so no snow falls. A
    // `snow` of 0.3 puts the line at 0.7.
    const double snowLine = 1 - line.Number("snow", -1);
    const double fade = line.Number("fade", 0.6);
    const double far = stage.pose.far;
    const bool flat = stage.manner.flat;
    const Vec sun = stage.light.from;

    const int rows = Floor(massif.highest * 2.6) + 40;
    const double rowDepth = massif.depth() * 1.15 / rows;
    Field heights(stage.picture.width(), rows);
    heights.Each([&](int x, int row, float& height) {
        // Row 0 is the front, and the last rows lie a little behind the peaks.
        height = massif.HeightAt({x / pixelsPerUnit, massif.depth() - row * rowDepth});
    });
    const Field sunlit = Sunlight(heights, sun);

    const auto colourAt = [&](int x, int row, Vec slope) {
        const double level = heights(x, row) / massif.highest;
        // The cosine between the ground's normal and the sun, with a small gain for slopes that
        // face the viewer.
        const double facing =
            (-slope.x * sun.x * 1.3 - sun.y * 0.75 + slope.y * 0.12) / std::sqrt(1 + slope.Dot(slope));
        const double modelled = Clamp(facing * 1.35) * (0.15 + 0.85 * sunlit(x, row)) + 0.18 * std::min(facing, 0.0);
        const double snow =
            Smooth(0, flat ? 0.01 : 0.06, level + massif.SnowDrift(x / pixelsPerUnit, level, slope) - snowLine);
        const Colour stone = colours(1 - level + (flat ? 0 : 0.2 * (1 - slope.length())));
        return stage.Lit(Mix(stone, Hex(0xfffcf6), snow), flat ? 0.55 + 0.4 * Smooth(0.05, 0.15, facing) : modelled);
    };

    // Each column is filled from its front row to its back one, as far as that rises above what is already there.
    stage.pose.foot = base * pixelsPerUnit;
    stage.pose.detail = 0.55;
    Path skyline;
    for (int x = 0; x < heights.width(); ++x) {
        // It starts below its base, so that no sky shows between it and the land in front.
        double top = (base + 0.12 * massif.highest) * pixelsPerUnit;
        for (int row = 0; row < rows; ++row) {
            const double reach = (base - heights(x, row)) * pixelsPerUnit;
            // Nearer rows already cover this place. `top` only ever moves up, so each pixel of a
            // column is painted at most once.
            if (reach >= top) {
                continue;
            }
            // From steps between cells to rise per unit, since a column and a row differ in size.
            const Vec slope = SlopeAt(heights, x, row) * Vec(pixelsPerUnit, 1 / rowDepth);
            const Colour colour = colourAt(x, row, slope);
            // Where the ground drops away behind, the top pixel is thinned to soften the edge.
            const bool isCrest = heights.Nearest({x, row + 1}) < heights(x, row);
            // The mist is nought from two thirds of the height upwards and reaches `fade` at the
            // base. It starts from the saved `far`, which is put back after the loop.
            stage.pose.far = Mix(far, 1, fade * Square(Clamp(1 - 1.5 * heights(x, row) / massif.highest)));
            stage.pose.flow = std::atan(-slope.x);
            for (int y = Floor(reach); y < top; ++y) {
                stage.Put(x, y, colour.Faded(isCrest && y == Floor(reach) ? 0.6 : 1));
            }
            top = reach;
        }
        if (x % 2 == 0) {
            skyline.push_back(Vec(x, top) / pixelsPerUnit);
        }
    }
    stage.pose.far = far;
    ContourSummits(stage, skyline, base - 0.2 * massif.highest);
}

// A crag within the line's points, broken into facets `facet` wide and high, with an optional `cap` of grass or snow.
void Rock(Stage& stage, const Instruction& line, Random& random) {
    Path corners = line.points;
    // The first corner is repeated to close the outline.
    corners.push_back(corners.at(0));
    const Vec facet = line.Point("facet", {13, 22});
    const Path outline = Roughened(corners, line.Number("rough", 0.22) * facet.x, facet.x * 1.3);
    const Box box = BoundsOf(outline);
    const Ramp colours = line.Colours("c", "a89880,6c6058");
    const Vec sun = stage.sunward();
    const Vec seed = random.InDisc(30);
    const bool flat = stage.manner.flat;
    if (line.placements.empty() && !line.Has("foot")) {
        stage.pose.foot = box.high.y * pixelsPerUnit;
    }
    stage.pose.flow = 1.3;
    const double lit = line.Number("lit", 0.5);
    const auto stone = [&](Vec at) {
        const Vec place = Vec((at.x + at.y * 0.2) / facet.x, at.y / facet.y) + seed;
        // Bending the plan before the cells are looked up keeps their borders from running
        // straight.
        const Vec warped = place + Vec(Noise(place * 1.7), Noise(place * 2.3 + seed)) * 0.16;
        const Cell block = CellAt(warped);
        const Colour colour = colours((at.y - box.low.y) / box.size().y + (block.tone - 0.5) * 0.35);
        // The tone gives each block a tilt of its own, and the place within the block lightens it
        // towards the sun.
        const double turn = Polar(block.tone * 40).Dot(sun) * 0.26 + (warped - block.centre).Dot(sun) * 0.36;
        if (flat) {
            return Mix(stage.Lit(colour, 0.65 + turn), stage.manner.ink,
                       0.75 * Smooth(0.025, 0.01, block.edge + 0.03 * Noise(place)));
        }
        const Cell chip = CellAt(warped * 2.9);
        const Vec fold = place * Vec(0.45, 0.3);
        // The same ridges are read again a little towards the sun. The difference is bright on one
        // flank and dark on the other, as in relief.
        const double relief = (Ridged(fold, 5) - Ridged(fold + sun * 0.025, 5)) * 4.5;
        const double light =
            lit + turn * 0.55 + relief + (chip.tone - 0.5) * 0.18 + Fractal(place * Vec(0.6, 5), 3) * 0.16;
        return stage.Lit(colour, light) * (1 - 0.3 * Smooth(0.02, -0.03, block.edge + 0.1 * Noise(place * 0.9)));
    };
    stage.Fill(outline, stone, {.outline = true, .round = 0.8, .stencil = true});
    if (!line.Has("cap")) {
        return;
    }
    const Ramp cap = line.Colours("cap", "");
    const double depth = line.Number("deep", 9);
    stage.pose.flow = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        // Only stretches that run to the right take a cap, so the points must go clockwise as seen
        // for it to lie on top. Looking five points ahead smooths out the roughness.
        const Vec heading = (outline[std::min(i + 5, outline.size() - 1)] - outline[i - 1]).unit();
        const double reach = depth * Smooth(0.45, 0.9, heading.x) * (1 + 0.7 * Noise(outline[i] / 9));
        // A deeper cap gets more tufts: a reach of 9 makes 14.
        for (int tuft = 0; tuft < reach * 1.5; ++tuft) {
            const double down = random();
            stage.Dab(outline[i] + Vec(random.Spread(1), down * reach), Vec(0.17, 0.09) * facet.x, heading.angle(),
                      stage.Lit(cap(down + random.Spread(0.2)), 1 - down * 0.5));
        }
    }
}

const Subjects subjects({{"peaks", Peaks}, {"rock", Rock}});

}  // namespace
}  // namespace gorvex::baker::paint
