// Flowering plants, boughs, bamboo and grasses. `c` colours the flowers and `green` the leaves.
#include "paintings/core/studio.h"
#include "paintings/subjects/flora.h"

namespace gorvex::baker::paint {
namespace {

// Fallback for leaf colours in `Leaf`, `Plant`, `Foliage` and `Grass`. The order matters: `Plant`
// and `Grass` take entry 1 for their stems and stalks, while leaves pick from the whole list.
constexpr const char* greens = "2c5c38,3f7a44,5c9450";

// `kind` may list several species, which then take turns.
std::string SpeciesOf(const Instruction& line, int index) {
    // The added comma closes the last name, so the number of commas equals the number of species
    // and each search for an end succeeds. With `rose,tulip` and index 3, 3 % 2 leaves one name to
    // skip, `start` moves to 5 and the result is `tulip`. Spaces are not trimmed.
    const std::string kinds = line.Text("kind", "rose") + ",";
    std::size_t start = 0;
    for (auto skip = index % std::ranges::count(kinds, ','); skip > 0; --skip) {
        start = kinds.find(',', start) + 1;
    }
    return kinds.substr(start, kinds.find(',', start) - start);
}

// In radians, unlike the `pitch` of an instruction, which `Flower` converts from degrees. Whatever
// the species, one random number is drawn.
double PitchOf(const std::string& species, Random& random) {
    return species == "tulip" ? random(0.1, 0.45) : species == "lotus" ? random(0.45, 0.7) : random(0.75, 1.3);
}

// One head, 100 across.
void Flower(Stage& stage, const Instruction& line, Random& random) {
    // Sixty values divide evenly among lists of one to six species, so each gets the same share of
    // the remainders. The modulus also keeps the index small enough for an int.
    const std::string species = SpeciesOf(line, static_cast<int>(random.Next() % 60));
    const double pitch = line.Has("pitch") ? line.Number("pitch", 0) * degree : PitchOf(species, random);
    DrawBloom(stage,
              {.species = species, .radius = 50, .pitch = pitch, .colour = random.Pick(line.Colours("c", "e87890"))},
              random);
}

// One leaf, 100 long, pointing up.
void Leaf(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = random.Pick(line.Colours("c", greens));
    if (line.Has("lobed")) {
        // The tip is at -100 because y grows downwards in these drawings; negative heights are
        // above the ground.
        return DrawLobedLeaf(stage, {}, {0, -100}, line.Number("lobed", 0), colour);
    }
    DrawLeaf(stage, {}, {0, -100}, line.Number("breadth", 0.42), random.Spread(0.2), colour);
}

// A clump 100 high of `n` stems with blooms of radius `r`; `blades` are sword leaves from the ground, where it is
// `root` wide.
void Plant(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "e87890");
    const Ramp green = line.Colours("green", greens);
    const double count = line.Number("n", 5);
    const double spread = line.Number("spread", 30);
    const double lean = line.Number("lean", 0);
    const double leaf = line.Number("leaf", 18);
    // Blades come first, so stems and flowers lie over them. Root and tip share one `side`, which
    // makes the clump fan outwards: with a spread of 30, a `side` of 1 is rooted at 16.5 and ends
    // near 24.75 before lean and scatter.
    for (int i = 0; i < line.Number("blades", 0); ++i) {
        const double side = random.Spread(1);
        const Vec root(side * line.Number("root", spread * 0.55), 0);
        DrawLeaf(stage, root, {side * spread * 0.825 + lean + random.Spread(15), -random(42, 92)},
                 line.Number("breadth", 0.055), random.Spread(0.14), random.Pick(green));
    }
    // Heads wait here until all stems and leaves are down; drawn inside the loop, they would be
    // crossed by the stems that follow.
    std::vector<Bloom> blooms;
    for (int i = 0; i < count; ++i) {
        // Steps of 0.618, the golden ratio, keep neighbours apart for any count: the first stems
        // fall at -0.2, -0.96, 0.27 and -0.49 of the spread. A lone stem stands in the middle.
        const double across = count > 1 ? Fraction(i * 0.618 + 0.4) * 2 - 1 : 0;
        // Heads step down from 100 towards `low` without reaching it: five stems with `low` 50
        // stand at 100, 90, 80, 70 and 60 before the scatter. `count` is a double, so the division
        // keeps its fraction.
        const Vec head(across * spread + lean, -Mix(100, line.Number("low", 50), i / count) + random.Spread(4));
        const Path stem = Bow({across * line.Number("root", spread * 0.3), 0},
                              {across * spread * 0.35 + random.Spread(6), head.y * 0.6}, head);
        stage.Fill(Ribbon(stem, line.Number("stalk", 1.3), line.Number("stalk", 1.3) * 0.7), stage.Lit(green[1], 0.6));
        // A clump with sword leaves has bare stems unless `leaves` is given; otherwise each stem
        // gets five.
        for (int j = 0; j < line.Number("leaves", line.Has("blades") ? 0 : 5); ++j) {
            const Vec node = PointAt(stem, random(0.15, 0.85));
            // -pi / 2 points up, and the factor of -1 or 1 sends leaves to the left and right by
            // turns.
            DrawLeaf(stage, node, node + Polar(-pi / 2 + (j % 2 * 2 - 1) * random(0.7, 2), leaf * random(0.7, 1.15)),
                     line.Number("breadth", 0.42), random.Spread(0.25), random.Pick(green));
        }
        const std::string species = SpeciesOf(line, i);
        blooms.push_back({species, head, line.Number("r", 10) * random(0.8, 1.1), across * 0.4 + random.Spread(0.2),
                          PitchOf(species, random), colours[i]});
    }
    for (const Bloom& bloom : blooms) {
        DrawBloom(stage, bloom, random);
    }
}

// `n` blooms and their leaves in a dome 100 high above the mouth of a vase.
void Bouquet(Stage& stage, const Instruction& line, Random& random) {
    const Ramp colours = line.Colours("c", "f0b4a8,c8283c,f8ebd0");
    const Ramp green = line.Colours("green", "3c5a2c,56743a,2c4628");
    const Vec dome(line.Number("spread", 48), 44);
    // The mouth of the vase is the origin. With a half height of 44 about -46, the dome runs from
    // -2 up to -90, and the blooms on its edge bring it to about 100.
    const Vec centre(0, -46);
    const int count = static_cast<int>(line.Number("n", 13));
    for (int i = 0; i < line.Number("leaves", 60); ++i) {
        const Vec offset = random.InDisc();
        const Vec stalk = centre + offset * dome;
        // Leaves point away from the centre with some scatter, and the added 0.3 in y makes them
        // droop a little.
        const Vec tip = stalk + (offset.unit() + random.InDisc(0.6) + Vec(0, 0.3)).unit() * random(16, 27);
        stage.Line(Bow({}, {stalk.x * 0.2, stalk.y * 0.7}, stalk), stage.Lit(green[0], 0.4), 0.7);
        // Leaves brighten towards the sun: at the centre the factor is 0.85, and half a radius
        // towards the sun it is 1.
        DrawLeaf(stage, stalk, tip, line.Number("breadth", 0.42), random.Spread(0.25),
                 random.Pick(green) * (0.85 + 0.3 * offset.Dot(stage.sunward())));
    }
    for (int i = 0; i < line.Number("sprigs", 0); ++i) {
        // At 1.05 to 1.3 of the dome's radius, sprigs end outside it, where the blooms drawn later
        // leave them in sight.
        const Vec end = centre + Polar(-pi / 2 + random.Spread(1.9), random(1.05, 1.3)) * dome;
        stage.Line(Bow({}, {end.x * 0.3, end.y}, end), stage.Lit(green[1], 0.5), 0.5);
        for (int j = 0; j < 4; ++j) {
            DrawBloom(stage, {"plum", end + random.InDisc(6), random(2, 3), 0, 1.2, line.Tint("sprig", "88a8e8")},
                      random);
        }
    }
    // The loop changes the sun for each bloom. Mixing from this copy, not from the stage's current
    // light, keeps the shade of one bloom from adding to that of the next.
    const Light light = stage.light;
    // Low indices lie near the centre, so counting down paints the rim first and lets the middle
    // blooms overlap it.
    for (int i = count - 1; i >= 0; --i) {
        // Turning by the golden angle, 2.39996 radians, with a radius that grows as a square root
        // spreads the heads evenly, as in a sunflower. Of 13, the first lies 0.12 from the centre
        // and the last 0.97, before scatter.
        const Vec offset = Polar(i * 2.39996 + 1, std::sqrt((i + 0.2) / count)) + random.InDisc(0.08);
        const Vec head = centre + offset * dome;
        const std::string species = SpeciesOf(line, i);
        // Middle blooms are the largest: the default 17 becomes about 19 at the centre and 12 at
        // the rim. Tulips and spires are cut to 0.62 of that.
        const double radius = line.Number("r", 17) * Mix(1.12, 0.72, offset.length()) *
                              (species == "tulip" || species == "spire" ? 0.62 : 1);
        // Most blooms turn fully outwards: 0 straight above the centre, pi straight below it.
        // Tulips, spires and irises only tilt by their sideways offset, so they stay upright even
        // low in the dome.
        const double lean =
            species == "tulip" || species == "spire" || species == "iris" ? offset.x * 0.8 : offset.angle() + pi / 2;
        if (offset.length() > 0.75) {
            stage.Line(Bow(centre * 0.5, {head.x * 0.5, head.y + 6}, head), stage.Lit(green[1], 0.5), 1);
        }
        // A soft shadow, moved away from the sun, that falls on the blooms already painted. It has
        // to come before its own bloom, or it would darken that one.
        stage.Fill(Oval(head - stage.sunward() * (radius * 0.25), Vec(0.8, 0.8) * radius),
                   (light.shade * 0.2).Faded(0.3), {.soft = 2.5});
        // The far side of the dome lies in its own shade.
        stage.light.sun = Mix(light.sun, light.shade, Clamp(-offset.Dot(stage.sunward()) * 0.25));
        // Pitch follows the place in the dome, from 1.3 at the centre to 0.7 at the rim, instead
        // of coming from `PitchOf`; tulips keep 0.35.
        DrawBloom(stage,
                  {species, head, radius, lean, species == "tulip" ? 0.35 : 1.3 - offset.length() * 0.6, colours[i]},
                  random);
    }
    // Without this, whatever is painted next on the stage would keep the sun of the last bloom.
    stage.light = light;
}

// A branch along the curve, `w` thick at its root, with `twigs` that bear `n` blooms, leaves or fruit.
class Bough {
public:
    // Holds references only, so the stage, instruction and random source must outlive it.
    // `DrawBough` makes one for a single `Draw`.
    Bough(Stage& stage, const Instruction& line, Random& random)
        : stage_(stage), line_(line), random_(random), radius_(line.Number("r", 6)) {}

    // Paints from back to front: twigs, then the limb over their joints, then leaves, then
    // blossoms. The shoots gathered on the way tell `OnShoot` where things may grow, so the wood
    // must come first.
    void Draw() {
        const double width = line_.Number("w", 9);
        const Path limb = Roughened(line_.Curve(), line_.Number("gnarl", 2.5), 30);
        const double twigs = line_.Number("twigs", 9);
        for (int i = 0; i < twigs; ++i) {
            // Nothing sprouts below `bare-to`. Since `i / twigs` stays under 1, nine twigs run
            // from 0.15 to about 0.86 of the limb.
            const double t = Mix(line_.Number("bare-to", 0.15), 0.95, i / twigs);
            const Vec heading = Polar((i % 2 * 2 - 1) * random_(0.4, 1.1)).Along(HeadingAt(limb, t));
            Twig(PointAt(limb, t), heading, line_.Number("reach", 50) * random_(0.7, 1.25) * (1.2 - 0.4 * t),
                 std::min(3.5, width * 0.4) * (1.2 - 0.6 * t), 1);
        }
        Wood(limb, width, 1);
        // The last third of the limb bears leaves and flowers too. This also means `shoots_` has
        // an entry when `twigs` is 0, which the modulus in `OnShoot` relies on.
        shoots_.emplace_back(limb.begin() + std::ssize(limb) * 2 / 3, limb.end());
        for (int i = 0; i < line_.Number("leaves", 0); ++i) {
            Foliage(OnShoot());
        }
        // Forgets where the leaves are, so blossoms keep their distance only from each other.
        taken_.clear();
        for (int i = 0; i < line_.Number("n", 0); ++i) {
            Blossom(OnShoot(), i);
        }
    }

private:
    void Wood(const Path& spine, double startWidth, double endWidth) {
        const Colour bark = line_.Tint("bark", "4a382e");
        const Path outline = Ribbon(spine, [&](double t) {
            return Mix(startWidth, endWidth, std::pow(t, 0.8)) * (1 + 0.15 * Noise({t * 9, startWidth}));
        });
        if (line_.Has("snow")) {
            // Snow is the outline of the wood moved up and painted first; the wood then covers all
            // but the upper edge. A limb 9 wide lifts it by 3.15, give or take the noise.
            Path ledge = outline;
            for (Vec& point : ledge) {
                point.y -= 1.8 + startWidth * 0.15 + 1.5 * Noise(point / 9);
            }
            stage_.Fill(ledge, stage_.Lit(white, 1));
        }
        stage_.Fill(outline,
                    [&](Vec at) {
                        // Two noises at different scales and offsets: one varies the lightness of
                        // the bark, the other lays grey-green patches, absent below 0.25 and at
                        // most 60 percent strong from 0.5 up.
                        return stage_.Lit(Mix(bark * (1 + 0.4 * Fractal(at / 5)), Hex(0x7c9a7c),
                                              0.6 * Smooth(0.25, 0.5, Fractal(at / 8 + Vec(9, 4)))),
                                          0.7);
                    },
                    {.round = 1});
    }

    // Each twig adds itself to `shoots_`, then grows two side twigs of half its length while
    // `forks` is above 0. Called with 1 it yields three shoots, so the default nine twigs give 27.
    // A positive `weep` pulls the tip down in proportion to the length.
    void Twig(Vec root, Vec heading, double length, double width, int forks) {
        const Vec tip = root + heading * length + Vec(0, line_.Number("weep", 0) * length);
        const Path spine = Roughened(
            Bow(root, root + heading * (length * 0.55) + heading.across() * random_.Spread(length * 0.15), tip), 1.3,
            16);
        Wood(spine, std::max(width, 1.2), 0.7);
        shoots_.push_back(spine);
        for (int i = 0; forks > 0 && i < 2; ++i) {
            Twig(PointAt(spine, random_(0.25, 0.7)), Polar((i * 2 - 1) * random_(0.4, 0.9)).Along(heading),
                 length * 0.5, width * 0.55, forks - 1);
        }
    }

    // Of a few places on the shoots, the one with the most room.
    Vec OnShoot() {
        Vec best;
        // Below any squared distance, so the first attempt is always accepted. While `taken_` is
        // empty, each attempt has room 1e9 and the first one stands.
        double bestRoom = -1;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const Path& shoot = shoots_[random_.Next() % shoots_.size()];
            const Vec at = PointAt(shoot, random_(0.2, 1.1));
            double room = 1e9;
            for (const Vec other : taken_) {
                // Squared distances rank the same as true ones, so no root is needed.
                room = std::min(room, (other - at).Dot(other - at));
            }
            if (room > bestRoom) {
                bestRoom = room;
                best = at;
            }
        }
        return taken_.emplace_back(best);
    }

    void Foliage(Vec stalk) {
        const Vec tip =
            stalk + (random_.InDisc().unit() + Vec(0, 0.5)).unit() * (line_.Number("leaf", 18) * random_(0.7, 1.15));
        const Colour colour = random_.Vary(random_.Pick(line_.Colours("green", greens)), 0.04);
        if (line_.Has("lobed")) {
            return DrawLobedLeaf(stage_, stalk, tip, line_.Number("lobed", 0), colour);
        }
        DrawLeaf(stage_, stalk, tip, line_.Number("breadth", 0.45), random_.Spread(0.2), colour);
    }

    // `fruit` and `wisteria` are special forms; any other kind is passed on as a species, with
    // each fifth one, from index 4, painted as a small closed bud instead.
    void Blossom(Vec at, int index) {
        const std::string kind = line_.Text("kind", "cherry");
        const Colour colour = line_.Colours("c", "fce4e8,f8ccd8")[index];
        const double radius = radius_ * random_(0.8, 1.1);
        if (kind == "fruit") {
            // The fruit hangs: its centre is 0.8 of a radius below the shoot, and the dark mark at
            // its top is painted last, where it joins.
            stage_.Fill(Oval(at + Vec(0, radius * 0.8), Vec(1, 0.93) * radius), stage_.Lit(colour, 0.9),
                        {.outline = true, .round = 1});
            stage_.Dab(at + Vec(-0.35, 0.45) * radius, Vec(0.2, 0.13) * radius, -0.7, white.Faded(0.6));
            stage_.Dab(at, Vec(0.35, 0.16) * radius, 0, stage_.Lit(Hex(0x3c4424)));
        } else if (kind == "wisteria") {
            // Turned by pi, the spire hangs down.
            DrawBloom(stage_, {"spire", at, radius * random_(0.8, 1.3), pi + random_.Spread(0.06), 0, colour}, random_);
        } else if (index % 5 == 4) {
            stage_.Fill(Oval(at + random_.InDisc(2), Vec(0.33, 0.38) * radius),
                        stage_.Lit(colour * Mix(colour, white, 0.3)), {.outline = true, .round = 0.7});
        } else {
            DrawBloom(stage_,
                      {kind, at + random_.InDisc(line_.Number("loose", 0.6) * radius), radius, random_(0, tau),
                       random_(0.7, 1.5), colour},
                      random_);
        }
    }

    Stage& stage_;
    const Instruction& line_;
    Random& random_;
    double radius_;
    std::vector<Path> shoots_;
    // Places handed out by `OnShoot` since the last clearing.
    Path taken_;
};

void DrawBough(Stage& stage, const Instruction& line, Random& random) {
    stage.pose.foot.reset();
    stage.pose.detail = 0.9;
    Bough(stage, line, random).Draw();
}

// A culm along the curve, with `n` sprays of leaves.
void Bamboo(Stage& stage, const Instruction& line, Random& random) {
    const Path culm = line.Curve();
    const Ramp green = line.Colours("green", "3c7848,5c9850,2a5c3c");
    const double width = line.Number("w", 9);
    // The length of a joint as a share of the culm: 40.5 to 49.5 units at a width of 9, or about
    // 0.15 of a culm 300 long. The loop below advances by it, so `w` must be above 0.
    const double joint = width * random(4.5, 5.5) / LengthOf(culm);
    // A darker core, slightly thinner than the pieces laid over it, shows in the 2.5 percent gaps
    // between them as the nodes.
    stage.Fill(Ribbon(culm, width * 0.95, width * 0.66), stage.Lit(green[2], 0.3));
    // Starting up to one joint before the root keeps the first node from always falling at the
    // same height.
    for (double t = -random(0, joint); t < 1; t += joint) {
        const Path piece = Trace(8, [&](double along) { return PointAt(culm, t + along * joint * 0.975); });
        stage.Fill(
            Ribbon(piece, [&](double along) { return width * (1 - 0.3 * t) * (1 + 0.2 * std::pow(along * 2 - 1, 6)); }),
            Gradient({{stage.Lit(green[0]), stage.Lit(green[1], 1)}}, piece.front(), piece.back()),
            {.outline = true, .round = 0.9});
    }
    for (int i = 0; i < line.Number("n", 7); ++i) {
        const Vec node = PointAt(culm, random(0.35, 1));
        const double side = i % 2 * 2 - 1;
        const Path twig = Bow(node, node + Vec(side * 16, -22), node + Vec{side * random(25, 55), random(-22, 0)});
        stage.Fill(Ribbon(twig, 1.2, 0.4), stage.Lit(green[2], 0.5));
        for (int leaf = 0; leaf < 8; ++leaf) {
            const Vec stalk = PointAt(twig, leaf < 4 ? 1 : 0.6);
            // pi / 2 points down. Four leaves fan from there in steps of half a radian towards the
            // twig's own side, once at its tip and once at 0.6 of its length.
            const Vec tip = stalk + Polar(pi / 2 - side * (leaf % 4 * 0.5 + random(-0.3, 0.1)),
                                          line.Number("leaf", 27) * random(0.7, 1.1));
            DrawLeaf(stage, stalk, tip, 0.17, side * 0.08, random.Pick(green));
        }
    }
}

// A tuft 100 high of arching blades, `plumes` of them ending in feathery heads of `c`, or with `reeds` in dark clubs.
void Grass(Stage& stage, const Instruction& line, Random& random) {
    const Ramp green = line.Colours("green", greens);
    const double lean = line.Number("lean", 8);
    const double spread = line.Number("spread", 45);
    for (int i = 0; i < line.Number("n", 30); ++i) {
        const double reach = random.Spread(spread) + lean;
        const double height = random(45, 95);
        // The middle point lies higher than the tip, which makes the blade arch, and the further
        // it reaches sideways the lower its tip sinks.
        const Path blade = Bow({reach * 0.15 + random.Spread(5), 0}, {reach * 0.3, -height * 1.1},
                               {reach, -height + std::abs(reach) * random(0.1, 0.7)});
        const double width = line.Number("w", 1.3);
        // The sine starts at 0.48, peaks at about 0.4 of the length and comes to almost 0 at the
        // tip, since 0.5 + 2.64 is close to pi.
        stage.Fill(Ribbon(Spline(blade), [&](double t) { return width * std::sin(0.5 + t * 2.64); }),
                   stage.Lit(random.Pick(green), random(0.5, 1)));
    }
    for (int i = 0; i < line.Number("plumes", 0); ++i) {
        const Vec head{random.Spread(spread * 0.6) + lean, -random(68, 100)};
        const Path stalk = Bow({head.x * 0.15, 0}, {head.x * 0.3, head.y * 0.6}, head);
        const Vec heading = HeadingAt(stalk, 1);
        const Colour colour = stage.Lit(random.Pick(line.Colours("c", "f0e4c8,d8c098")), 0.95);
        stage.Line(stalk, stage.Lit(green[1]), 0.55);
        if (line.Has("reeds")) {
            stage.Dab(head, {7, 1.6}, heading.angle(), colour);
            continue;
        }
        for (int hair = 0; hair < 9; ++hair) {
            // Nine hairs start ever lower on the stalk and get shorter, and all sweep to the side
            // the stalk leans to, as if in one wind.
            const Vec root = head - heading * (hair * 0.8);
            const Vec end = root + heading * (13 - hair) + Vec((heading.x < 0 ? -1 : 1) * random(7, 13), hair * 0.6);
            stage.Fill(Ribbon(Bow(root, root + heading * (12 - hair * 0.7), end),
                              [](double t) { return 0.2 + 0.9 * std::sin(t * 3); }),
                       colour);
        }
    }
}

// A round leaf 100 across seen from the side by `squash`, on a stalk `stalk` long.
void Pad(Stage& stage, const Instruction& line, Random& random) {
    const Colour colour = random.Vary(random.Pick(line.Colours("green", "4c8c54,6ca45c,3c7858,8cb060")), 0.05);
    const Vec radii(50, 50 * line.Number("squash", 0.3));
    const double notch = random(0, tau);
    const bool raised = line.Has("stalk");
    if (raised) {
        stage.Fill(Ribbon(Bow({}, {-5, 50}, {random.Spread(15), line.Number("stalk", 0)}), 3, 3.6),
                   stage.Lit(colour * 0.8, 0.5), {.outline = true});
    }
    Path rim = Trace(48, [&](double t) {
        // A raised leaf goes full circle, and its ripples make 5 and 2 whole waves so that the
        // ends meet. A floating one stops at 5.95 radians, leaving a gap of about a third of a
        // radian for the notch.
        return Polar(notch + t * (raised ? tau : 5.95)) * radii +
               Vec(0, raised ? 3 * std::sin(t * tau * 5) + 5 * std::sin(t * tau * 2) : 0);
    });
    if (!raised) {
        // An added point at the centre turns the gap in the rim into a wedge.
        rim.emplace_back();
        stage.Fill(Oval({0, 3}, radii), stage.Lit(colour * 0.35, 0).Faded(0.5));
    }
    stage.pose.foot.reset();
    stage.Fill(rim,
               [&](Vec at) {
                   // Dividing by the radii undoes the squash, so veins are spaced evenly on the
                   // round leaf and then foreshortened with it.
                   const Vec round(at.x / radii.x, at.y / radii.y);
                   // Seventeen veins on raised leaves only. Their spacing at the rim is tau / 17,
                   // about 0.37; multiplying by that and by the distance from the centre turns the
                   // angle into a width, so veins stay equally thin all along.
                   const double vein =
                       raised ? Smooth(0.025, 0.008,
                                       std::abs(Fraction(round.angle() * 17 / tau) - 0.5) * round.length() * 0.37)
                              : 0;
                   // Raised leaves brighten from 0.35 at the centre to 0.8 at the rim, which makes
                   // them look hollow; floating ones are evenly lit apart from the slight rise to
                   // the right.
                   return stage.Lit(colour * (1 + vein * 0.35),
                                    (raised ? 0.35 + round.length() * 0.45 : 0.8) + round.x * 0.15);
               },
               {.outline = true});
}

const Subjects subjects({{"flower", Flower},
                         {"leaf", Leaf},
                         {"plant", Plant},
                         {"bouquet", Bouquet},
                         {"bough", DrawBough},
                         {"bamboo", Bamboo},
                         {"grass", Grass},
                         {"pad", Pad}},
                        {"subjects/flora.cpp", "subjects/sculpture.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
