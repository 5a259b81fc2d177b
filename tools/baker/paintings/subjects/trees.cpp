// Trees, each 100 high on its origin. Their `c` runs from the shaded leaves to the sunlit ones.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// Branch records a shoot's end here with its unit direction. Pine stores its needle pads in the
// same type, and there heading.x is half the width of the pad rather than a direction.
struct Twig {
    Vec tip;
    Vec heading;
};

// One object paints one tree. Branch adds to twigs_ and Bush doubles leaf_, so a second drawing
// from the same object would start from changed state; Grow therefore makes a fresh one for each
// call. The stage, the line and the random source are held by reference and must outlive it.
class Tree {
public:
    // The leaf size is held between 1.3 and 3.3 times stage.pixel(), so that dabs neither vanish
    // on a small tree nor turn to blots on a large one. With a pixel of 0.5 the bounds are 0.65
    // and 1.65 and the default 1.1 stands; with a pixel of 1 it rises to 1.3.
    Tree(Stage& stage, const Instruction& line, Random& random)
        : stage_(stage),
          line_(line),
          random_(random),
          leaves_(line.Colours("c", "1f3d2a,4a7434,a8bc50")),
          bark_(line.Tint("bark", "5a4434")),
          sun_(stage.sunward()),
          leaf_(Clamp(line.Number("leaf", 1.1), stage.pixel() * 1.3, stage.pixel() * 3.3)) {}

    // `spread` widens the crown and `full` is the share of twigs in leaf; with none it is a winter tree.
    void Broadleaf() {
        const double fullness = line_.Number("full", 1);
        const double stem = line_.Number("stem", 26);
        // The default for `lean` is an argument, so its random number is drawn even when the line
        // gives a lean, and the numbers that follow stay the same. Up is negative y, hence -stem.
        const Vec fork(line_.Number("lean", random_.Spread(5)), -stem);
        const double girth = line_.Number("girth", 6);
        const double spread = line_.Number("spread", 1);
        Shadow(38 * spread * fullness);
        Limb(Bow({}, {-fork.x * 0.3, -stem / 2}, fork), girth * 1.25, girth * 0.85);
        // Boughs that lean far out are shorter: with a stem of 26, the one at -0.85 is about 21.6
        // long and the one at 0.2 about 25.5. A crown with little leaf forks five times instead of
        // three, which raises the twigs from 80 to 480 and gives bare branches their fine ends.
        for (const double angle : {-0.85, 0.8, -0.25, 0.2}) {
            Branch(fork + Vec(0, random_(0, 4)), Polar(angle * spread + fork.x * 0.015 - pi / 2),
                   (100 - stem) * (0.36 - 0.08 * std::abs(angle)), girth * 0.55, fullness < 0.3 ? 5 : 3, spread);
        }
        for (const Twig& twig : twigs_) {
            if (!random_.Chance(fullness)) {
                continue;
            }
            // Light is measured from the middle of the crown, which is 63 high for a stem of 26,
            // so twigs on the sunward side come out lighter than those opposite.
            const double light = (twig.tip - Vec(fork.x, -(stem + 100) / 2)).Dot(sun_) / 160;
            Clump(twig.tip + random_.InDisc(3), Vec(1.2, 0.85) * (random_(4.5, 9) * (fullness < 0.3 ? 0.6 : 1)),
                  light + random_.Spread(0.12));
        }
    }

    // A poplar, or with `flame` a cypress.
    void Column() {
        const double width = line_.Number("w", 11);
        const double flame = line_.Number("flame", 0);
        const double seed = random_(0, 50);
        Shadow(width * 1.4);
        Limb({{}, {0, -60}}, 2.8, 1);
        for (int i = 0; i < 90; ++i) {
            // The clumps run from the top down, as t falls from 1 towards 0, and lower ones
            // overlap those above.
            const double t = 1 - i / 90.0;
            // The power pushes the widest part below the middle: a width of 11 is reached near t =
            // 0.29, about 39 high on a poplar, and narrows to some 6 at the foot and 0.2 at the
            // tip.
            const double half = width * std::sin(pi * std::pow(0.06 + t * 0.93, 0.62));
            const double across = random_.Spread(1);
            // All clumps share one seed and t moves slowly, so neighbours sway together and the
            // outline bends instead of scattering. A flame of 1 makes the sway four times as wide.
            const double sway = (1 + flame * 3) * Noise({t * 4, seed});
            Clump({across * half * 0.7 + sway, -Mix(flame > 0 ? 5 : 16, 96, t)}, {1 + half * 0.4, 6},
                  across * sun_.x * 0.36, -pi / 2 + across * 0.4 + flame * Noise({t * 9, seed}));
        }
    }

    void Fir() {
        const double width = line_.Number("w", 21);
        const bool snowy = line_.Has("snow");
        Shadow(width);
        Limb({{}, {0, -98}}, 3, 0.3);
        // A dark wedge behind the boughs keeps the background from showing through the gaps
        // between them.
        stage_.Fill({{0, -92}, {width * 0.5, -12}, {-width * 0.5, -12}}, Leaf(0));
        const int boughs = stage_.pixel() > 1 ? 45 : 170;
        for (int i = 0; i < boughs; ++i) {
            // Boughs start at the foot, where t is 1 and the root is 15 high, and climb to nearly
            // 98, so that each higher bough hangs over those below.
            const double t = 1 - static_cast<double>(i) / boughs;
            const double side = std::sin(i * 2.4);
            // The sine ripples the length by a fifth either way, about eight times over the
            // height, which gives the tree its tiers. The 1.5 keeps the reach above zero at the
            // tip, as the loop below divides by it.
            const double reach = (1.5 + width * t) * random_(0.7, 1.15) * (1 + 0.2 * std::sin(t * 50));
            const Vec root(0, -98 + t * 83);
            const Path bough = Bow(root, root + Vec(side * 0.5, 0.42) * reach, root + Vec(side, 0.4) * reach);
            const double light = 0.16 + side * sun_.x * 0.3 + random_.Spread(0.14);
            stage_.pose.flow = HeadingAt(bough, 0.5).angle();
            // Dividing by the reach turns a distance into a share of the bough, so dabs lie
            // equally close on long and short ones: a leaf of 1.1 on a reach of 20 steps by about
            // 0.03.
            for (double along = 0.2; along < 1; along += leaf_ * 0.55 / reach) {
                const Vec at = PointAt(bough, along);
                stage_.Dab(at + Vec(0, 1), Vec(3 - along * 1.4, 0.42) * leaf_,
                           pi / 2 - side * 0.6 + random_.Spread(0.4), Leaf(light + along * 0.3 + random_.Spread(0.15)));
                // Every third bough stays bare of snow. The snow goes on along with the needles,
                // so later boughs can cover it.
                if (snowy && i % 3 != 0) {
                    stage_.Dab(at - Vec(0, 0.6), Vec(1.5, 0.9 - 0.3 * along) * leaf_, stage_.pose.flow,
                               stage_.Lit(white, light + 0.4));
                }
            }
        }
    }

    // A pine with a winding trunk, which may be given as the line's curve, and level pads of needles.
    void Pine() {
        const double lean = line_.Number("lean", 18);
        const Path trunk =
            Roughened(line_.points.empty()
                          ? Spline({{}, {lean * 0.1 - 4, -24}, {lean * 0.7 + 4, -48}, {lean * 0.5, -70}, {lean, -90}})
                          : line_.Curve(),
                      1.6, 14);
        const double girth = line_.Number("girth", 7);
        Limb(trunk, girth, girth * 0.25);
        std::vector<Twig> pads{{trunk.back(), {15, 0}}};
        // The count is a double so that i / count keeps its fraction. With 7, t runs from 0.42 to
        // about 0.87. Here `stem` is the share of the trunk where the limbs begin, not a height as
        // in Broadleaf.
        const double count = line_.Number("n", 7);
        for (int i = 0; i < count; ++i) {
            const double t = Mix(line_.Number("stem", 0.42), 0.95, i / count);
            const Vec root = PointAt(trunk, t);
            // Limbs go right and left by turns and shorten towards the top, where 1.25 - t is
            // smallest.
            const Vec tip = root + Vec((i % 2 == 0 ? 1 : -1) * random_(26, 46) * (1.25 - t), random_(-7, 5));
            Limb(Roughened(Bow(root, Mix(root, tip, 0.5) + Vec(0, random_(-7, 5)), tip), 1.6, 9),
                 girth * 0.4 * (1.3 - t), 0.7);
            pads.push_back({tip, {random_(10, 15), 0}});
            pads.push_back({Mix(root, tip, 0.55) - Vec(0, 4), {random_(6, 10), 0}});
        }
        // Pads wait in the list until every limb is drawn, so that needles cover the wood and no
        // later limb crosses them.
        for (const Twig& pad : pads) {
            Needles(pad.tip, pad.heading.x);
        }
    }

    void Willow() {
        const Vec fork(line_.Number("lean", 8), -42);
        Limb(Roughened(Bow({}, {-5, -20}, fork), 1, 12), 8, 4.5);
        for (const double angle : {-0.8, 0.75, 0.0}) {
            // With two forks each of these three calls leaves ten twigs, so twigs_ holds 30 and
            // the default 150 strands hang five from each.
            Branch(fork, Polar(angle - pi / 2), 22, 3, 2, 1.1);
        }
        for (int i = 0; i < line_.Number("n", 150); ++i) {
            const Twig& twig = twigs_[i % twigs_.size()];
            const Vec out((twig.tip.x - fork.x) * 0.22 + random_.Spread(11), 0);
            // The fall is a share of the tip's height, so a strand stops short of the ground: from
            // 60 high it ends between 36 and 4.8 high. It must be positive, as the loop below
            // steps by its inverse.
            const double fall = -twig.tip.y * random_(0.4, 0.92);
            const Path strand =
                Bow(twig.tip, twig.tip + out - Vec(0, 14), twig.tip + out * 1.2 + Vec(line_.Number("wind", 2), fall));
            const double light = 0.55 + (twig.tip.x + out.x - fork.x) * sun_.x / 110 + random_.Spread(0.25);
            stage_.pose.flow = pi / 2;
            for (double t = 0; t < 1; t += leaf_ * 1.1 / fall) {
                stage_.Dab(PointAt(strand, t), Vec(1.4, 0.33) * leaf_,
                           HeadingAt(strand, t).angle() + random_.Spread(0.5), Leaf(light + 0.15 - t * 0.25));
            }
        }
    }

    void Palm() {
        const Vec top(line_.Number("lean", 14), -78);
        Limb(Bow({}, {top.x * 0.9, -35}, top), 4.2, 2.4);
        for (int i = 0; i < 17; ++i) {
            // The sine throws the fronds up to 2.1 radians to either side of upright, so the
            // outermost point below the level. Later fronds lie over earlier ones and are lighter
            // by 1/30 each.
            const Vec out = Polar(-pi / 2 + std::sin(i * 2.4) * 2.1, random_(24, 33));
            const Path rib = Bow(top, top + out * 0.7 - Vec(0, 5), top + out + Vec(out.x * 0.15, 11));
            const Colour colour = Leaf(0.15 + i / 30.0 + out.unit().Dot(sun_) * 0.25);
            stage_.Line(rib, colour, 0.9);
            for (double t = 0.04; t < 1; t += 0.04) {
                for (const double side : {-1, 1}) {
                    // Leaflets are short at the trunk, longest near the middle of the rib and
                    // short again at its end; the added 0.6 makes them droop on both sides.
                    const Vec leaflet =
                        (Vec(0.6, side).Along(HeadingAt(rib, t)) + Vec(0, 0.6)) * (4.6 * std::sin(0.4 + t * 2.4));
                    stage_.Fill(Ribbon({PointAt(rib, t), PointAt(rib, t) + leaflet}, 1.2, 0.1), colour);
                }
            }
        }
    }

    // A mound 100 wide, with a sprinkling of `flowers`.
    void Bush() {
        const double tall = line_.Number("tall", 50);
        // Clump divides by the square of the leaf size, so doubling it leaves a quarter as many
        // dabs.
        leaf_ *= 2;
        for (int i = 0; i < 34; ++i) {
            const double across = random_.Spread(1);
            // The root traces a dome that sinks as i grows. With a height of 50 a clump in the
            // middle starts 42 high and the last sits about 7 high, so the mound is painted from
            // its top down. The 14 taken off leaves room for the clumps' own radius.
            const Vec at(across * 40, -6 - (tall - 14) * std::sqrt(1 - across * across) * (1 - i / 34.0));
            Clump(at, Vec(1.2, 0.95) * random_(8, 13), across * sun_.x * 0.22 - at.y / tall * 0.4 - 0.2);
            for (int bloom = 0; line_.Has("flowers") && bloom < line_.Number("bloom", 6); ++bloom) {
                const Vec offset = random_.InDisc();
                const Colour petal = random_.Vary(random_.Pick(line_.Colours("flowers", "")), 0.05);
                stage_.Dab(at + offset * 12, Vec(1, 0.85) * (line_.Number("r", 2.4) * random_(0.6, 1.2)), 0,
                           stage_.Lit(petal, 0.75 + offset.Dot(sun_) * 0.4));
            }
        }
    }

private:
    // The light counts twice: it picks the place on the colour ramp and also sets how strongly
    // that colour is lit.
    Colour Leaf(double light) { return stage_.Lit(random_.Vary(leaves_(light), 0.04), 0.3 + light * 0.8); }

    void Shadow(double reach) {
        // A shadow no wider than 12 pixels is left out. A Broadleaf with no leaves passes a reach
        // of 0 and so casts none.
        if (!stage_.manner.flat && reach > 12 * stage_.pixel()) {
            stage_.Fill(Oval({-sun_.x * reach * 0.55, 0.5}, Vec(1, 0.12) * reach),
                        (stage_.light.shade * 0.4).Faded(0.42), {.soft = 0.8});
        }
    }

    void Limb(const Path& spine, double startWidth, double endWidth) {
        const Path outline =
            Ribbon(spine, std::max(startWidth, stage_.pixel() * 0.7), std::max(endWidth, stage_.pixel() * 0.5));
        stage_.pose.flow = (spine.back() - spine.front()).angle();
        // A thin limb gets one plain colour and ends here, without grain, outline or snow.
        if (startWidth < 5 * stage_.pixel()) {
            return stage_.Fill(outline, stage_.Lit(bark_ * (line_.Has("birch") ? 0.45 : 1), 0.3));
        }
        // The ledge is the limb's own outline moved up and painted first; the bark then covers all
        // but a white rim along the top.
        if (line_.Has("snow")) {
            Path ledge = outline;
            for (Vec& point : ledge) {
                point.y -= startWidth * 0.35;
            }
            stage_.Fill(ledge, stage_.Lit(white, 0.9));
        }
        const bool birch = line_.Has("birch");
        stage_.Fill(outline,
                    [&](Vec at) {
                        // Scaling the point stretches the pattern: birch scars come out three
                        // times as wide as they are high, while ordinary bark is drawn out along
                        // the vertical.
                        const double scar = birch ? 0.85 * Smooth(0.2, 0.4, Fractal(at * Vec(0.3, 0.9), 3))
                                                  : 0.4 * Fractal(at * Vec(1.1, 0.3), 3);
                        return stage_.Lit(bark_ * (1 - scar), 0.65);
                    },
                    {.outline = true, .round = 1.2});
    }

    // Draws a limb, then calls itself for each shoot until forks reaches 0. The heading must be a
    // unit vector, since the tip is heading times length.
    void Branch(Vec root, Vec heading, double length, double width, int forks, double spread) {
        const Vec tip = root + heading * length;
        Limb(Bow(root, Mix(root, tip, 0.5) + heading.across() * random_.Spread(length * 0.22), tip), width,
             width * 0.62);
        // The last three levels are recorded, not just the outermost, so leaves fill the inside of
        // the crown too.
        if (forks <= 2) {
            twigs_.push_back({tip, heading});
        }
        // Two shoots leave the tip, one to each side. An even level adds a thinner third from 60%
        // of the way along.
        for (int i = 0; forks > 0 && i < 2 + (forks % 2 == 0); ++i) {
            const double turn = (i == 2 ? random_.Spread(1.4) : (i * 2 - 1) * random_(0.2, 0.7)) * spread;
            // The small upward pull, added before the heading is made a unit again, bends every
            // generation a little more towards the sky.
            const Vec next = (Polar(turn).Along(heading) - Vec(0, 0.12)).unit();
            Branch(i == 2 ? Mix(root, tip, 0.6) : tip, next, length * random_(0.58, 0.8), width * (i == 2 ? 0.4 : 0.62),
                   forks - 1, spread);
        }
    }

    void Clump(Vec centre, Vec radii, double light, double grain = 0) {
        // The number of dabs follows the area: radii of 7.2 and 5.1 with a leaf of 1.1 give 58.
        const double count = radii.x * radii.y / Square(leaf_) * 1.9;
        // A grain of 0 means none: the flow is random and dabs turn up to 1 radian either way. Any
        // other value holds them within 0.3 of it.
        stage_.pose.flow = grain != 0 ? grain : random_(-0.9, 0.2);
        for (int i = 0; i < count; ++i) {
            const Vec offset = random_.InDisc(random_.Chance(0.12) ? 1.35 : 1);
            const double own = 0.45 + light + offset.Dot(sun_) * 0.3 + random_.Spread(stage_.manner.flat ? 0.06 : 0.14);
            stage_.Dab(centre + offset * radii, Vec(1.25, 0.68) * (leaf_ * random_(0.7, 1.2)),
                       grain + random_.Spread(grain != 0 ? 0.3 : 1), Leaf(own));
        }
    }

    void Needles(Vec centre, double half) {
        const Path pad = Roughened(Spline({centre - Vec(half, 0), centre - Vec(0, half * 0.42), centre + Vec(half, 0),
                                           centre + Vec(0, half * 0.1)},
                                          true),
                                   1, 4);
        stage_.Fill(pad, Leaf(0.1));
        const double length = std::max(3.0, stage_.pixel() * 3);
        stage_.pose.flow = 0;
        // Each pass is a tuft of seven needles: a half width of 15 with needles 3 long makes 65
        // tufts.
        for (int i = 0; i < half * 13 / length; ++i) {
            const Vec offset = random_.InDisc();
            const Vec root = centre + offset * Vec(half, half * 0.24) - Vec(0, half * 0.08);
            const Colour colour = Leaf(0.45 - offset.y * 0.4 + random_.Spread(0.15));
            for (int needle = -3; needle <= 3; ++needle) {
                const double angle = -pi / 2 + needle * 0.4 + offset.x * 0.3;
                // The dab is centred half a length from the root, so the needle starts at the root
                // and fans outwards.
                stage_.Dab(root + Polar(angle, length / 2), {length / 2, length * 0.06}, angle, colour);
            }
        }
        if (line_.Has("snow")) {
            stage_.Fill(Roughened(Oval(centre - Vec(0, half * 0.33), Vec(0.85, 0.22) * half), 1.1, 5),
                        stage_.Lit(white, 1), {.round = 0.6});
        }
    }

    Stage& stage_;
    const Instruction& line_;
    Random& random_;
    Ramp leaves_;
    Colour bark_;
    Vec sun_;
    double leaf_;
    std::vector<Twig> twigs_;
};

// Taking the method as a template argument turns each one into a plain function with the signature
// that the tables of subjects store.
template <void (Tree::*kind)()>
void Grow(Stage& stage, const Instruction& line, Random& random) {
    stage.pose.detail = line.Number("detail", 0.6);
    (Tree(stage, line, random).*kind)();
}

// `n` trees of a `kind` along the curve, `h` high at its two ends and up to `deep` in front of it.
void Grove(Stage& stage, const Instruction& line, Random& random) {
    // A `kind` that is not in this table makes at() throw std::out_of_range.
    static const std::map<std::string, Draw> kinds{{"tree", Grow<&Tree::Broadleaf>}, {"poplar", Grow<&Tree::Column>},
                                                   {"fir", Grow<&Tree::Fir>},        {"pine", Grow<&Tree::Pine>},
                                                   {"palm", Grow<&Tree::Palm>},      {"bush", Grow<&Tree::Bush>}};
    const Path row = line.Curve();
    const Vec heights = line.Point("h", {24, 24});
    const double count = line.Number("n", 20);
    // Each tree gets a copy without the curve, which belongs to the row; a pine would otherwise
    // take it for its trunk. The other settings pass through.
    Instruction one = line;
    one.points.clear();
    for (int i = 0; i < count; ++i) {
        // Squaring crowds an even row towards its start: five trees stand at 0, 0.06, 0.25, 0.56
        // and 1. Otherwise steps of 0.618, wrapped to 0..1, fill the curve without clusters: 0,
        // 0.62, 0.24, 0.85, before the jitter.
        const double t = line.Has("even") ? Square(i / (count - 1)) : Fraction(i * 0.618 + random(0, 0.08));
        // Trees move forward as i grows, so those in front are painted last.
        const Vec at = PointAt(row, t) + Vec(0, line.Number("deep", 0) * i / count);
        const KeptPose kept(stage);
        if (!line.Has("foot")) {
            stage.pose.foot = stage.ToPixels(at).y;
        }
        // At a height of 24 an even row varies from about 22.3 to 25.7 and a loose one from 15.6
        // to 28.8. Every second size is negative.
        stage.Place(at, Mix(heights.x, heights.y, t) * (line.Has("even") ? random(0.93, 1.07) : random(0.65, 1.2)) *
                            (i % 2 == 0 ? 1 : -1));
        kinds.at(line.Text("kind", "bush"))(stage, one, random);
    }
}

const Subjects subjects({{"tree", Grow<&Tree::Broadleaf>},
                         {"poplar", Grow<&Tree::Column>},
                         {"fir", Grow<&Tree::Fir>},
                         {"pine", Grow<&Tree::Pine>},
                         {"willow", Grow<&Tree::Willow>},
                         {"palm", Grow<&Tree::Palm>},
                         {"bush", Grow<&Tree::Bush>},
                         {"grove", Grove}});

}  // namespace
}  // namespace gorvex::baker::paint
