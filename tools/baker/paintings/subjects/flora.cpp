/*
 * Paints single flowers and leaves at given places on a stage. DrawBloom hands "cluster", "iris"
 * and "spire" to painters that build them from flat dabs and shapes; other names are looked up in
 * a table of proportions. For those it adds petals, blended from an outer to an inner form, and
 * then the heart to one Sculpture, which is drawn at the end. Leaves do not use the sculpture:
 * their outlines are computed from stalk and tip and filled directly.
 */
#include "paintings/subjects/flora.h"

#include <map>

#include "paintings/subjects/sculpture.h"

namespace gorvex::baker::paint {
namespace {

// Lengths are in radii of the bloom, angles in degrees above its plane.
struct Petal {
    double length;
    // Half the breadth, since AddPetal runs from -width to width.
    double width;
    double rise;
    // Turn added to `rise` on the way to the tip. The tulip's outer 18 and 108 end at 126, leaning
    // inwards past upright; the lily's 80 and -125 end at -45, bent back and down.
    double curl;
};

struct Species {
    int petals;
    int whorl;  // Petals to a ring; 0 sets them in a spiral.
    Petal outer;
    // The form of the innermost ring. With a single ring it is not reached, which is why some
    // entries leave it empty.
    Petal inner;
    double blunt = 0.5;  // 1 is a pointed tip, less a rounder one.
    double cup = 0.4;
    double ruffle = 0.03;
    // Radius of the centre. At 0 DrawBloom skips AddHeart, and the stamens with it, so a species
    // with stamens needs a small heart, as the lily has.
    double heart = 0;
    std::uint32_t heartColour = 0xe8b830;
    int stamens = 0;
    Colour throat = Colour(0, 0, 0, 0);  // Transparent for a deeper tone of the petal.
};

const Species& SpeciesNamed(const std::string& name) {
    static const std::map<std::string, Species> all{
        {"rose",
         {.petals = 27, .outer = {1.05, 0.52, 22, -14}, .inner = {0.85, 0.2, 66, 62}, .blunt = 0.33, .cup = 0.55}},
        {"peony",
         {.petals = 46, .outer = {1.02, 0.44, -4, 30}, .inner = {0.62, 0.2, 48, 55}, .blunt = 0.33, .ruffle = 0.1}},
        {"camellia",
         {.petals = 10,
          .whorl = 5,
          .outer = {1, 0.56, 14, 6},
          .inner = {0.8, 0.46, 30, 15},
          .blunt = 0.36,
          .cup = 0.2,
          .heart = 0.16,
          .stamens = 34}},
        {"chrysanthemum",
         {.petals = 130,
          .outer = {1.05, 0.085, -14, 25},
          .inner = {0.42, 0.06, 35, 110},
          .blunt = 0.35,
          .cup = 0.8,
          .ruffle = 0.02}},
        {"dahlia",
         {.petals = 80,
          .outer = {1, 0.17, -8, 8},
          .inner = {0.36, 0.08, 55, 50},
          .blunt = 0.75,
          .cup = 0.9,
          .ruffle = 0}},
        {"daisy", {.petals = 19, .whorl = 19, .outer = {1, 0.125, 12, -14}, .inner = {}, .blunt = 0.4, .heart = 0.24}},
        {"cosmos",
         {.petals = 8, .whorl = 8, .outer = {1, 0.3, 16, -8}, .inner = {}, .blunt = 0.28, .cup = 0.15, .heart = 0.17}},
        {"sunflower",
         {.petals = 42,
          .whorl = 21,
          .outer = {1, 0.14, 4, -8},
          .inner = {0.92, 0.13, 10, 6},
          .blunt = 0.9,
          .ruffle = 0.06,
          .heart = 0.46,
          .heartColour = 0x6a3c14}},
        {"poppy",
         {.petals = 6,
          .whorl = 3,
          .outer = {1.05, 0.8, 10, 35},
          .inner = {0.95, 0.66, 20, 45},
          .blunt = 0.33,
          .cup = 0.2,
          .ruffle = 0.09,
          .heart = 0.15,
          .heartColour = 0x485038,
          .throat = Hex(0x201428)}},
        {"tulip",
         {.petals = 6,
          .whorl = 3,
          .outer = {1.9, 0.58, 18, 108},
          .inner = {1.85, 0.52, 28, 98},
          .blunt = 0.55,
          .cup = 0.55,
          .ruffle = 0.02,
          .throat = Hex(0xf4e8b0)}},
        {"lily",
         {.petals = 6,
          .whorl = 3,
          .outer = {1.35, 0.22, 80, -125},
          .inner = {1.3, 0.28, 82, -115},
          .blunt = 0.9,
          .heart = 0.03,
          .heartColour = 0xc06018,
          .stamens = 6,
          .throat = Hex(0xc8d070)}},
        {"lotus",
         {.petals = 20,
          .outer = {1.1, 0.33, -6, 34},
          .inner = {0.95, 0.27, 42, 55},
          .blunt = 0.8,
          .cup = 0.55,
          .ruffle = 0,
          .heart = 0.17,
          .throat = Hex(0xfff8e0)}},
        {"cherry",
         {.petals = 5,
          .whorl = 5,
          .outer = {1, 0.43, 12, 12},
          .inner = {},
          .blunt = 0.42,
          .cup = 0.2,
          .heart = 0.1,
          .heartColour = 0xd8a040,
          .stamens = 9,
          .throat = Hex(0xe06888)}},
        {"plum",
         {.petals = 5,
          .whorl = 5,
          .outer = {1, 0.54, 10, 22},
          .inner = {},
          .blunt = 0.42,
          .cup = 0.2,
          .ruffle = 0,
          .heart = 0.13,
          .stamens = 14}},
        {"bell",
         {.petals = 5,
          .whorl = 5,
          .outer = {1.15, 0.5, 55, -55},
          .inner = {},
          .blunt = 0.95,
          .cup = 0.2,
          .ruffle = 0,
          .heart = 0.08,
          .heartColour = 0xf4f0d0}},
        {"glory",
         {.petals = 5,
          .whorl = 5,
          .outer = {1.15, 0.8, 52, -62},
          .inner = {},
          .blunt = 0.3,
          .cup = 0.12,
          .ruffle = 0.02,
          .throat = Hex(0xffffff)}},
        {"narcissus",
         {.petals = 6,
          .whorl = 3,
          .outer = {1, 0.36, 2, 0},
          .inner = {1, 0.34, 7, 0},
          .blunt = 0.75,
          .cup = 0.15,
          .heart = 0.3,
          .heartColour = 0xf8b820}},
    };
    // Throws for a name that is not in the table. The three names painted without it must
    // therefore be handled before this call.
    return all.at(name);
}

void AddPetal(Sculpture& sculpture, const Species& species, Petal petal, double angle, Colour colour, int steps,
              Random& random) {
    const double rise = (petal.rise + random.Spread(5)) * degree;
    const double curl = (petal.curl + random.Spread(9)) * degree;
    const double length = petal.length * random(0.93, 1.04);
    // Moves the petal to its own part of the noise, so that ruffles and streaks differ from petal
    // to petal.
    const Vec seed = random.InDisc(30);
    const Vec outward = Polar(angle);
    const auto surface = [&](double u, double v) {
        // Closer steps towards the tip, where the outline turns fastest.
        const double t = std::sin(u * pi / 2);
        // The sine makes the petal widest at about 0.62 of its length, and the last factor narrows
        // it to 0.45 at the root. The 1e-4 keeps the base of the power above zero at the tip,
        // where rounding could otherwise make it negative and the result not a number.
        const double across = (v * 2 - 1) * petal.width *
                              std::pow(std::sin(pi * std::pow(t, 1.45)) + 1e-4, species.blunt) *
                              Mix(0.45, 1, std::min(1.0, t * 2));
        // A point on an arc that turns by `curl`: the chord leaves at half the angle turned so
        // far, and 1 - x * x / 24 approximates its shortening. For 108 degrees, 1.885 radians,
        // that gives 0.852 against an exact 0.858.
        const Vec spine = Polar(rise + curl * t / 2, length * t * (1 - Square(curl * t) / 24));
        // The edges rise with the square of their distance from the middle, and ruffles grow
        // towards the tip. The last term tilts the whole petal, so one edge lies higher than the
        // other where petals overlap.
        const double lift = species.cup * across * across / petal.width +
                            species.ruffle * t * t * Noise(seed + Vec(v * 4, t * 1.5)) + across * 0.08;
        const Vec section = spine + Polar(rise + curl * t).across() * lift;
        // The 0.03 keeps the root off the axis. Up is negative y in the sculpture, hence the sign
        // change in the next line.
        const Vec plan = Vec(section.x + 0.03, across).Along(outward);
        return Solid{plan.x, -section.y, plan.y};
    };
    // Multiplying the colour by a paler version of itself deepens it.
    const Colour throat = species.throat.a > 0 ? species.throat : colour * Mix(colour, white, 0.25);
    const Colour rim = Mix(colour, white, 0.14);
    sculpture.Add(steps + 3, steps, surface,
                  {.colour =
                       [=](Vec uv) {
                           return Mix(Mix(throat, colour, Smooth(0.08, 0.45, uv.x)), rim, Smooth(0.6, 1, uv.x)) *
                                  (1 + 0.05 * Noise(seed + uv * Vec(1, 14)));
                       },
                   .sheer = 0.6});
}

void AddHeart(Sculpture& sculpture, const Species& species, Random& random) {
    const Colour colour = Hex(species.heartColour);
    const double heart = species.heart;
    // The rings fade in for hearts between 0.25 and 0.45: the sunflower's 0.46 has them in full,
    // the daisy's 0.24 not at all. The hash adds speckles at any size.
    sculpture.AddBall({0, -0.08, 0}, {heart, std::min(heart, 0.17), heart}, {.colour = [=](Vec uv) {
                          return colour * (0.75 + 0.3 * std::sin(uv.y * 17) * Smooth(0.25, 0.45, heart) +
                                           0.5 * Hash(Floor(uv.x * 70), Floor(uv.y * 40)));
                      }});
    // A tiny heart marks a trumpet-shaped bloom, whose stamens are set close to the axis and far
    // out at 1.15 radii.
    const bool isLong = heart < 0.05;
    for (int i = 0; i < species.stamens; ++i) {
        const Vec plan = Polar(i * 2.4, random(0.16, isLong ? 0.3 : 0.36 - heart * 0.5));
        sculpture.AddBall({plan.x, isLong ? -1.15 : -0.2 - heart * 1.5, plan.y}, {0.04, 0.05, 0.04},
                          {.colour = [=](Vec) { return colour * 1.1; }, .sheer = 1});
    }
}

// Many florets in a ball, as of a hydrangea or a lilac.
void DrawCluster(Stage& stage, const Bloom& bloom, Random& random) {
    constexpr int florets = 64;
    // A dark ground that shows between the florets. Multiplying the colour by itself deepens it.
    stage.Dab(bloom.at, Vec(0.9, 0.82) * bloom.radius, 0, stage.Lit(bloom.colour * bloom.colour * 0.8, 0.2));
    for (int i = florets; i > 0; --i) {
        // The square root spreads the florets evenly over a disc, and the sine crowds them towards
        // the rim as on a ball. Counting down paints the rim first, so the florets in the middle
        // lie on top.
        const Vec offset = Polar(i * 2.39996, std::sin(std::sqrt(1.0 * i / florets) * pi / 2)) * Vec(0.92, 0.84);
        const Vec centre = bloom.at + offset * bloom.radius;
        const Colour colour = Mix(random.Vary(bloom.colour, 0.1), white, random(0, 0.25));
        const double turn = random(0, pi);
        for (int petal = 0; petal < 4; ++petal) {
            const double angle = turn + petal * pi / 2;
            stage.Dab(centre + Polar(angle, bloom.radius * 0.1), Vec(0.105, 0.082) * bloom.radius, angle,
                      stage.Lit(colour, 0.7 + offset.Dot(stage.sunward()) * 0.4 + random.Spread(0.16)));
        }
        stage.Dab(centre, Vec(0.02, 0.02) * bloom.radius, 0, stage.Lit(Hex(0xf8f4d0)));
    }
}

// Three standards above three falls.
void DrawIris(Stage& stage, const Bloom& bloom) {
    const KeptPose kept(stage);
    // The shapes are drawn to a size of 100, which is four radii here, so 25 units make one
    // radius.
    stage.Place(bloom.at, bloom.radius * 4, bloom.lean);
    const Colour colour = stage.Lit(bloom.colour);
    const Ramp tones{{Mix(colour, white, 0.3), colour, colour * 0.72}};
    const Colour flash = stage.Lit(Hex(0xf7dc70));
    const Finish petal{.outline = true, .round = 0.6};
    // The side petals go first, then the middle standard, and the middle fall last because it is
    // nearest to the viewer.
    for (const double side : {-1, 1}) {
        stage.Fill(Spline({{}, {}, {side * 9, -7}, {side * 11, -21}, {side * 11, -21}, {side * 3, -13}}, true),
                   Mix(colour, white, 0.22), petal);
        stage.Fill(Spline({{},
                           {},
                           {side * 12, -5},
                           {side * 24, 4},
                           {side * 23, 18},
                           {side * 17, 25},
                           {side * 17, 25},
                           {side * 10, 12}},
                          true),
                   Gradient(tones, {}, {side * 20, 22}), petal);
        stage.Fill(Ribbon(Bow({side * 3, 0}, {side * 12, 1}, {side * 16, 11}), 2.6, 0), flash);
    }
    stage.Fill(Spline({{}, {}, {-5, -14}, {0, -28}, {0, -28}, {5, -14}}, true), Gradient(tones, {0, -28}, {0, 8}),
               petal);
    stage.Fill(Spline({{}, {}, {-9, 9}, {-8, 22}, {0, 31}, {0, 31}, {8, 22}, {9, 9}}, true),
               Gradient(tones, {}, {0, 28}), petal);
    stage.Fill(Ribbon({{0, 2}, {0, 17}}, 3.2, 0), flash);
}

// A spire of small bells, as of a lupin; upside down it is wisteria.
void DrawSpire(Stage& stage, const Bloom& bloom, Random& random) {
    const Vec axis = Polar(bloom.lean - pi / 2, bloom.radius * 4.2);
    constexpr int bells = 70;
    // From the tip down, so that the larger bells near the base overlap the smaller ones. The
    // golden angle in `side` scatters them left and right.
    for (int i = bells; i > 0; --i) {
        const double t = std::pow(1.0 * i / bells, 0.85);
        const double side = std::sin(i * 2.4);
        const double size = bloom.radius * Mix(0.24, 0.08, t);
        const Vec at = bloom.at + Vec(t, side * 0.135 * (1.03 - t)).Along(axis);
        const Colour colour = stage.Lit(random.Vary(bloom.colour, 0.05), 0.75 + random.Spread(0.25));
        stage.Dab(at, {size * 1.05, size * 0.9}, side, Mix(colour, white, 0.45 * (1 - t)));
        // The darker mouth hangs below the bell in the picture, whichever way the spire leans.
        stage.Dab(at + Vec(0, size * 0.55), {size * 0.7, size * 0.5}, pi / 2 - side, colour * 0.85);
    }
}

}  // namespace

void DrawBloom(Stage& stage, const Bloom& bloom, Random& random) {
    if (bloom.species == "cluster") {
        return DrawCluster(stage, bloom, random);
    }
    if (bloom.species == "iris") {
        return DrawIris(stage, bloom);
    }
    if (bloom.species == "spire") {
        return DrawSpire(stage, bloom, random);
    }
    const Species& species = SpeciesNamed(bloom.species);
    const KeptPose kept(stage);
    // Makes one unit equal to one radius, the measure used in the species table. The step count
    // below depends on this, as it compares a petal's width with the size of a pixel.
    stage.Place(bloom.at, bloom.radius * 100, bloom.lean);
    Sculpture sculpture(stage, bloom.pitch);
    const int steps = std::clamp(Floor(species.outer.width / stage.pixel() / 2.5), 2, 10);
    // In a spiral each petal counts as a ring of its own, so its form changes a little with every
    // step. In whorls all petals of a ring share one form.
    const int rings = species.whorl > 0 ? species.petals / species.whorl : species.petals;
    const double start = random(0, tau);
    for (int i = 0; i < species.petals; ++i) {
        const int ring = species.whorl > 0 ? i / species.whorl : i;
        // The test avoids dividing by zero for a single ring. The camellia's 10 petals in fives
        // give two rings, with t = 0 and t = 1.
        const double t = rings > 1 ? ring / (rings - 1.0) : 0;
        const Petal& outer = species.outer;
        const Petal& inner = species.inner;
        const Petal petal{Mix(outer.length, inner.length, t), Mix(outer.width, inner.width, t),
                          Mix(outer.rise, inner.rise, t), Mix(outer.curl, inner.curl, t)};
        // Half a step per ring sets the petals of one whorl over the gaps of the one before. The
        // spiral turns by the golden angle, so petals do not line up.
        const double angle = species.whorl > 0 ? (i + ring * 0.5) * tau / species.whorl : i * 2.39996;
        AddPetal(sculpture, species, petal, start + angle, random.Vary(bloom.colour, 0.015), steps, random);
    }
    if (species.heart > 0) {
        AddHeart(sculpture, species, random);
    }
    sculpture.Draw();
}

void DrawLeaf(Stage& stage, Vec stalk, Vec tip, double breadth, double bend, Colour colour) {
    const Vec axis = tip - stalk;
    const Vec pull = stalk + Vec(0.5, bend).Along(axis);
    // A quadratic curve with `pull` as its control point. Measured along the axis it advances
    // evenly, and it bulges by 2 * bend * x * (1 - x); the shading below relies on that to find
    // the rib.
    const Path rib = Trace(20, [&](double t) { return Mix(Mix(stalk, pull, t), Mix(pull, tip, t), t); });
    const double width = breadth * axis.length();
    const Path outline = Ribbon(rib, [&](double t) {
        // Narrow leaves take the smaller exponent, which keeps the blade wide for most of its
        // length. The 1e-6 keeps the base of the power above zero at the ends.
        return width * std::pow(std::sin(pi * std::pow(t, 0.75)) + 1e-6, breadth < 0.15 ? 0.55 : 1);
    });
    const double facing = axis.across().unit().Dot(stage.sunward()) > 0 ? 1 : -1;
    const KeptPose kept(stage);
    stage.pose.flow = axis.angle();
    stage.Fill(outline,
               [&](Vec at) {
                   // Position along and across the axis in fractions of its length, so stalk and
                   // tip must differ.
                   const Vec place = Vec((at - stalk).Dot(axis), (at - stalk).Dot(axis.across())) / axis.Dot(axis);
                   const double across = (place.y - 2 * bend * place.x * (1 - place.x)) / breadth;
                   // Broad leaves get seven side veins to a length, slanting towards the tip as
                   // they leave the rib.
                   const double vein =
                       breadth > 0.25 ? Smooth(0.12, 0, Fraction((place.x - std::abs(across) * 0.5) * 7)) * 0.2 : 0;
                   const double light =
                       0.55 + (across * facing > 0 ? 0.24 : -0.1) + std::abs(across) * 0.3 + place.x * 0.15;
                   return stage.Lit(colour * (1 + vein + 0.35 * Smooth(0.05, 0.02, std::abs(across))), light);
               },
               {.outline = true});
}

void DrawLobedLeaf(Stage& stage, Vec stalk, Vec tip, double cut, Colour colour) {
    const Vec axis = (tip - stalk) * 0.75;
    const Vec centre = Mix(stalk, tip, 0.25);
    const Path outline = Trace(56, [&](double t) {
        // Sweeps 5.3 radians rather than a full turn, which leaves a notch at the stalk.
        const double angle = (t - 0.5) * 5.3;
        // 0 at the point of a lobe and 1 between two lobes, where `cut` takes its full share of
        // the radius. The factor with the squared angle makes the lobes shorter towards the stalk.
        const double fromPoint = std::abs(Fraction(t * 7) - 0.5) * 2;
        return centre + Polar(angle, (1 - 0.085 * angle * angle) * (1 - cut * fromPoint)).Along(axis);
    });
    stage.Fill(outline, Gradient({{stage.Lit(colour.HueTurned(0.12), 0.95), stage.Lit(colour, 0.6)}}, stalk, tip),
               {.outline = true, .round = stage.manner.flat ? 0 : 1.1});
    // Below 12 pixels the veins are left out.
    if (axis.length() < 12 * stage.pixel()) {
        return;
    }
    for (int lobe = 1; lobe < 6; ++lobe) {
        // The outline has 56 steps for 7 lobes, so a lobe takes 8 and its point is the fourth:
        // index 12 is t = 12 / 56, and 7 * t = 1.5. These numbers must change together. The two
        // lobes beside the stalk get no vein.
        stage.Fill(Ribbon({centre, outline[lobe * 8 + 4]}, axis.length() * 0.035, 0),
                   stage.Lit(colour * 0.6).Faded(0.6));
    }
}

}  // namespace gorvex::baker::paint
