// Houses, towns, streets, bridges and temples.
#include "paintings/core/studio.h"

namespace gorvex::baker::paint {
namespace {

// Fallback wall colours as comma-separated hex values. House picks one at random, while Street
// steps through them by house number, so their order shows along a street.
constexpr const char* plasters = "f4e0b8,eab078,f8f0dc,e09078,e8c880";

// A wall seen at any angle: (0, 0) is its lower left corner and (1, 1) its upper right.
using Facade = std::function<Vec(double, double)>;

// Returns the corners in the order lower left, lower right, upper right, upper left. Windows
// relies on that order when it inserts the points of an arch before index 3.
Path Panel(const Facade& facade, Vec low, Vec high) {
    return {facade(low.x, low.y), facade(high.x, low.y), facade(high.x, high.y), facade(low.x, high.y)};
}

// The light falls with the square of the depth below the top of the outline, from `light` there to
// `light` - 0.25 at the foot. The `flow` set here stays on the stage after the call, so the next
// fill inherits it unless it sets its own.
void Plaster(Stage& stage, const Path& outline, Colour colour, double light) {
    const Box box = BoundsOf(outline);
    const double weather = stage.manner.flat ? 0 : 0.09;
    stage.pose.flow = pi / 2;
    stage.Fill(outline,
               [&](Vec at) {
                   return stage.Lit(colour * (1 + weather * Fractal(at * Vec(0.12, 0.06), 3)),
                                    light - 0.25 * Square((at.y - box.low.y) / box.size().y));
               },
               {.outline = true});
}

// Bays are numbered row by row from the foot of the wall. With 3 columns and 2 floors, bay 4 is
// column 1 of floor 1, and its centre bay(0.5, 0.5) maps to facade(0.5, 0.75). Details are placed
// in fractions of a bay, so the same code serves House's upright walls and the receding ones of
// Street.
void Windows(Stage& stage, const Instruction& line, const Facade& facade, int columns, int floors, double light,
             Random& random) {
    const bool arched = line.Has("arched");
    const bool latticed = line.Text("style") == "japan" || line.Text("style") == "thatch";
    // Picked once, before the loop, so that all shutters of a wall match.
    const Colour shutter = stage.Lit(random.Pick(line.Colours("shutters", "4c7c68,5878a0,8c5038")), light);
    for (int i = 0; i < columns * floors; ++i) {
        const KeptPose kept(stage);
        const Facade bay = [&](double u, double v) {
            return facade((i % columns + u) / columns, (i / columns + v) / floors);
        };
        // Without lamps the random draw is skipped, so switching them on also shifts the random
        // choices that follow.
        const bool lamp = stage.light.lamps && random.Chance(line.Number("lit", 0.5));
        const double half = latticed ? 0.4 : 0.17;
        // A ground-floor bay has a 0.4 chance of starting its pane at 0.02 instead of 0.28, which
        // makes it a door. Plain panes span 0.33 to 0.67 of the bay, latticed ones 0.1 to 0.9.
        Path pane = Panel(bay, {0.5 - half, i < columns && random.Chance(0.4) ? 0.02 : 0.28}, {0.5 + half, 0.72});
        if (arched) {
            // Goes between the upper right and upper left corners and runs right to left, so the
            // outline does not cross itself.
            pane.insert(pane.begin() + 3, {bay(0.62, 0.82), bay(0.5, 0.87), bay(0.38, 0.82)});
        }
        stage.pose.detail = 1;
        if (line.Has("shutters")) {
            stage.Fill(Panel(bay, {0.18, 0.28}, {0.82, 0.72}), shutter);
        }
        // The sill reaches 0.06 past the pane on both sides. It is painted first, so a door covers
        // the middle of it.
        stage.Fill(Panel(bay, {0.44 - half, 0.23}, {0.56 + half, 0.28}),
                   stage.Lit(latticed ? Hex(0x40302a) : Hex(0xf0e8d8), light).Faded(0.7));
        stage.pose.glow = lamp ? 1 : 0;
        // A lit pane counts as nearer than its wall. The factor stays in force for the rest of
        // this bay, whereas the glow is reset below so that bars and flowers do not shine.
        stage.pose.far *= lamp ? 0.3 : 1;
        stage.Fill(pane, lamp ? random.Vary(Hex(0xffc468), 0.07)
                              : stage.Lit(latticed ? Hex(0xd8ccb0) : Hex(0x444458) * random(0.7, 1.3), 0.4));
        stage.pose.glow = 0;
        // Five bars, the first at 0.223 to 0.248 and the last at 0.755 to 0.78, all inside the
        // wide latticed pane.
        for (int bar = 1; latticed && bar < 6; ++bar) {
            stage.Fill(Panel(bay, {0.09 + bar * 0.133, 0.28}, {0.115 + bar * 0.133, 0.72}),
                       stage.Lit(Hex(0x40302a), 0.4));
        }
        if (line.Has("flowers") && random.Chance(0.4)) {
            for (int bloom = 0; bloom < 16; ++bloom) {
                // Measured from the height of the bay, so flowers shrink with the houses of a
                // receding street.
                const double size = (bay(0, 1) - bay(0, 0)).length() * 0.045;
                const Vec at = bay(0.2 + bloom * 0.04, random(0.1, 0.33));
                stage.Dab(at, {size, size}, 0,
                          stage.Lit(bloom % 2 == 0 ? Hex(0x4c7c40) : random.Pick(line.Colours("flowers", ""))));
            }
        }
    }
}

// The noise changes faster across than down, which draws its patches out along the slope. Snow
// replaces the roof colour altogether.
void Tiles(Stage& stage, const Instruction& line, const Path& outline, Colour colour, double light) {
    const bool snowy = line.Has("snow");
    stage.pose.flow = 0;
    stage.Fill(outline,
               [&](Vec at) {
                   return snowy ? stage.Lit(white, light)
                                : stage.Lit(colour * (1 + 0.14 * Noise(at * Vec(0.35, 0.1))), light);
               },
               {.outline = true});
}

// A house 100 wide in the `style` south, gable, cottage, japan, thatch or flat, with its side wall to the right.
void House(Stage& stage, const Instruction& line, Random& random) {
    const std::string style = line.Text("style", "south");
    const Vec range = line.Point("floors", {2, 3});
    // The + 1 makes the upper bound reachable: {2, 3} draws from 2 up to 4, and the floor of that
    // is 2 or 3.
    const int floors = Floor(random(range.x, range.y + 1));
    const double height = floors * 36 + 6;
    const Colour wall = random.Vary(random.Pick(line.Colours("c", plasters)), 0.03);
    const Colour roof = random.Vary(random.Pick(line.Colours("roof", "c05838,a84830,d07848")), 0.05);
    // A sun on the right brightens the side wall and dims the front. With sunward().x at 0.5 the
    // side gets 0.72 and the front, by default, 0.65.
    const double sideLight = 0.42 + stage.sunward().x * 0.6;
    const double frontLight = line.Number("front", 0.8) - Clamp(stage.sunward().x) * 0.3;
    // Up is negative y. The front covers x from -50 to 20 and the side 20 to 50; the roof points
    // below repeat the shared corner at 20 as a plain number, so these must change together.
    const Facade front = [&](double u, double v) { return Vec(-50 + u * 70, -v * height); };
    const Facade side = [&](double u, double v) { return Vec(20 + u * 30, -v * height); };
    const double eave = -height;
    const double pitch = style == "south" ? 16 : style == "japan" ? 24 : 40;
    stage.pose.detail = 0.85;
    // Here the gable end faces the viewer. It is painted after the roof so that it covers the near
    // edge of the tiles, and the line along the verge then hides the joint.
    if (style == "gable") {
        Plaster(stage, Panel(side, {0, -0.1}, {1, 1}), wall, sideLight);
        Tiles(stage, line, {{-15, eave - 48}, {20, eave - 48}, {53, eave}, {20, eave}}, roof, sideLight + 0.2);
        Plaster(stage, {front(0, -0.1), front(1, -0.1), {20, eave}, {-15, eave - 48}, {-50, eave}}, wall, frontLight);
        stage.Line({{-53, eave + 3}, {-15, eave - 48}, {23, eave + 3}},
                   stage.Lit(line.Has("snow") ? white : roof * 0.8), 5);
        Windows(
            stage, line, [&](double u, double v) { return Vec(-28 + u * 26, eave - v * 30); }, 1, 1, frontLight,
            random);
    } else {
        // How far the side wall rises to a point under the roof. At 0 the middle point lies on the
        // eave line and the wall is a plain panel; with the steeper roofs it reaches the full
        // pitch and forms the gable.
        const double ridge = style == "flat" ? 0 : style == "south" ? 3 : pitch;
        Plaster(stage, {side(0, -0.1), side(1, -0.1), {50, eave}, {35, eave - ridge}, {20, eave}}, wall, sideLight);
        Plaster(stage, Panel(front, {0, -0.1}, {1, 1}), wall, frontLight);
        // Shade under the eaves, 6 units deep whatever the height: for two floors, 78 high, it
        // starts at v = 0.92.
        stage.Fill(Panel(front, {0, 1 - 6 / height}, {1, 1}), stage.Lit(wall * 0.7, 0).Faded(0.6));
        if (style == "south") {
            Tiles(stage, line, {{22, eave}, {20, eave - pitch}, {55, eave}}, roof, sideLight);
            Tiles(stage, line, {{-55, eave}, {-25, eave - pitch}, {20, eave - pitch}, {22, eave}}, roof, 0.9);
        } else if (style != "flat") {
            // The far verge, painted before the front slope so that the tiles cover its upper end.
            stage.Line({{35, eave - pitch}, {55, eave + 3}}, stage.Lit(line.Has("snow") ? white : roof, 0.4), 5);
            Tiles(stage, line, {{-58, eave + 3}, {-38, eave - pitch}, {35, eave - pitch}, {18, eave + 3}}, roof, 0.85);
        }
    }
    const bool isTimber = style == "japan" || style == "thatch";
    // The chimney: certain on a cottage, an even chance on other houses that are not timber. The
    // comparison with "flat" acts as 0 or 1, so on a flat roof it stands on the eave line and is
    // 10 high, while on a cottage it runs from 24 to 50 above the eaves, 10 past the ridge.
    if (style == "cottage" || (!isTimber && random.Chance(0.5))) {
        Plaster(stage,
                Rectangle({2, eave - pitch * 0.6 * (style != "flat")}, {10, eave - pitch * (style != "flat") - 10}),
                wall * 0.85, frontLight);
    }
    // Windows come last, over the finished walls. Timber houses get two columns instead of three
    // to suit their wide panes.
    Windows(stage, line, front, isTimber ? 2 : 3, floors, frontLight, random);
    Windows(stage, line, side, 1, floors, sideLight, random);
}

// `n` houses `w` wide along the curve, in `rows` that climb by `rise` and narrow by `taper` behind it.
void Town(Stage& stage, const Instruction& line, Random& random) {
    const Path row = line.Curve();
    const Vec widths = line.Point("w", {28, 28});
    const int rows = static_cast<int>(line.Number("rows", 1));
    const double count = line.Number("n", 8);
    // The highest row is painted first so that the rows in front overlap it. Within a row the
    // houses go from the end of the curve to its start, so on a curve drawn left to right a side
    // wall stays visible over the neighbour to its right.
    for (int level = rows - 1; level >= 0; --level) {
        const double inset = level * line.Number("taper", 0.08);
        // Rounded to the nearest whole house. Level 2 with the defaults has an inset of 0.16 and 8
        // * 0.68 = 5.44, so 5 houses. Once the inset reaches 0.5 the count is 0 and the row is
        // skipped, which also avoids the division by `houses` below.
        const int houses = Floor(count * (1 - 2 * inset) + 0.5);
        for (int i = houses - 1; i >= 0; --i) {
            // A house stays in the middle half of its slot, so the random shift cannot swap two
            // neighbours.
            const double t = Mix(inset, 1 - inset, (i + random(0.25, 0.75)) / houses);
            const KeptPose kept(stage);
            if (!line.Has("foot")) {
                // Read before Place, because the curve is in the frame that Place replaces. The
                // point is the one on the curve itself, without the climb, so rows further back
                // share the front row's foot.
                stage.pose.foot = stage.ToPixels(PointAt(row, t)).y + 3;
            }
            stage.pose.far += level * 0.02;
            // The offset is multiplied by the level, so the front row sits on the curve. At level
            // 2 the default climb is 28.8 to 35.2.
            stage.Place(
                PointAt(row, t) + Vec(line.Number("shift", 0), -line.Number("rise", 16) * random(0.9, 1.1)) * level,
                Mix(widths.x, widths.y, t) * random(0.85, 1.15));
            House(stage, line, random);
        }
    }
}

// One side of a street or canal: the points are the foot and the eaves of its near end, and the vanishing point.
void Street(Stage& stage, const Instruction& line, Random& random) {
    // All three points are required; at() throws when one is absent.
    const Vec foot = line.points.at(0);
    const Vec eaves = line.points.at(1);
    const Vec vanishing = line.points.at(2);
    // The direction from the wall towards the street, 1 for a row on the left and -1 for one on
    // the right. It mirrors the light, the end walls and the eaves.
    const double inward = vanishing.x > foot.x ? 1 : -1;
    const double light = 0.66 + inward * stage.light.from.x * 0.42;
    const double stride = line.Number("stride", 0.4);
    // Saved because the loop overwrites the pose for each house; adding to the current value would
    // pile the distance up from house to house.
    const double far = stage.pose.far;
    const int floors = static_cast<int>(line.Number("floors", 4));
    const Ramp walls = line.Colours("c", plasters);
    stage.pose.detail = 0.8;
    for (int i = static_cast<int>(line.Number("n", 9)) - 1; i >= 0; --i) {
        const double tall = random(0.8, 1.1);
        // Perspective: the near end shrinks towards the vanishing point by 1 / (1 + distance).
        // With a stride of 0.4 house 0 starts at full size and house 1 at 1 / 1.4 = 0.71. The end
        // of one house (u = 1) is the start of the next (u = 0), so the fronts join without gaps;
        // `tall` changes just the height.
        const Facade facade = [&](double u, double v) {
            return Mix(vanishing, Mix(foot, eaves, v * tall), 1 / (1 + (i + u) * stride));
        };
        const double scale = (facade(0, 1) - facade(0, 0)).length();
        const Colour wall = random.Vary(walls[i], 0.03);
        const Colour roof = line.Has("snow") ? white : random.Pick(line.Colours("roof", "a85038"));
        stage.pose.foot = stage.ToPixels(facade(0.5, 0)).y;
        stage.pose.far = far + 0.5 * Square(1 - 1 / (1 + i * stride));
        // The end wall turned to the viewer, reaching away from the street. Houses are painted
        // from far to near, so it remains in view where the nearer neighbour is lower.
        Plaster(stage, Rectangle(facade(0, 0), facade(0, 1) - Vec(inward * scale * 0.5, 0)), wall, 0.6);
        Plaster(stage, Panel(facade, {0, 0}, {1, 1}), wall, light);
        stage.Fill(Panel(facade, {0, 0}, {1, 0.035}), stage.Lit(wall * 0.5, 0.3));
        Windows(stage, line, facade, 3, floors, light, random);
        const Vec jut(inward * scale * line.Number("eaves", 0.035), 0);
        // In the "japan" style there is an eave above each floor; otherwise the loop runs once,
        // for the roof.
        for (int level = line.Text("style") == "japan" ? 1 : floors; level <= floors; ++level) {
            const double v = 1.0 * level / floors;
            // The lower edge juts into the street. At the top level the upper edge also draws back
            // by the same amount, which makes a slope; lower eaves stay attached to the wall.
            stage.Fill({facade(0, v + 0.05) - jut * (level == floors), facade(1, v + 0.05) - jut * (level == floors),
                        facade(1, v - 0.02) + jut, facade(0, v - 0.02) + jut},
                       stage.Lit(roof, 0.55), {.outline = true});
        }
    }
}

// A stone bridge: the curve is its parapet, and its `n` arches stand at the height `base`.
void Bridge(Stage& stage, const Instruction& line, Random&) {
    const Path parapet = line.Curve();
    const double base = line.Number("base", 220);
    const double count = line.Number("n", 3);
    const double deck = line.Number("deck", 10);
    const double pier = line.Number("pier", 0.12);
    const Colour stone = line.Tint("c", "d8c4a0");
    const double span = (parapet.back().x - parapet.front().x) / count;
    Path outline = parapet;
    outline.emplace_back(parapet.back().x, base);
    stage.pose.foot = line.Number("foot", base) * pixelsPerUnit;
    stage.pose.detail = 0.85;
    std::vector<Path> arches;
    // The outline goes along the parapet, down at its right end and back along the base, so the
    // arches must be added from right to left. This expects a parapet drawn from left to right.
    for (int i = static_cast<int>(count) - 1; i >= 0; --i) {
        const double middle = parapet.front().x + (i + 0.5) * span;
        const double half = span * (0.5 - pier);
        const double crown = HeightAt(parapet, middle) + deck;
        // A half circle where there is room, otherwise a flatter ellipse: with `half` at 22.8 and
        // 15 units between crown and base, the rise is 15.
        const double rise = std::min(half, base - crown);
        // Runs from the right springing over the crown to the left, in the same direction as the
        // outline. The two points added next carry it straight down to the base.
        Path arch = Trace(24, [&](double t) { return Vec(middle, crown + rise) + Polar(-t * pi) * Vec(half, rise); });
        arch.insert(arch.begin(), {middle + half, base});
        arch.emplace_back(middle - half, base);
        Path soffit = arch;
        // Closes the band with a copy of the arch, walked backwards and pulled towards the left
        // pier and the base. What lies between the two is the underside, seen at the right and top
        // of the opening.
        for (auto point = arch.rbegin(); point != arch.rend(); ++point) {
            soffit.emplace_back(Mix(point->x, middle - half, 0.16), Mix(point->y, base, 0.07));
        }
        stage.Fill(soffit, stage.Lit(stone * 0.65, 0.1));
        outline.insert(outline.end(), arch.begin(), arch.end());
        arches.push_back(arch);
    }
    outline.emplace_back(parapet.front().x, base);
    const double course = deck * 0.32;
    stage.Fill(outline,
               [&](Vec at) {
                   // Courses of stone, with blocks 2.2 courses long and shifted by half a block
                   // from row to row. A deck of 10 gives courses of 3.2 and blocks of 7.04. The
                   // hash gives a block one tone throughout.
                   const int row = Floor(at.y / course);
                   return stage.Lit(stone * (0.92 + 0.14 * Hash(Floor(at.x / course / 2.2 + row * 0.5), row) +
                                             0.12 * Fractal(at / 22)),
                                    line.Number("lit", 0.8) - 0.35 * Smooth(base - 22, base, at.y));
               },
               {.outline = true, .stencil = true});
    for (const Path& arch : arches) {
        // Needs the wall just filled as a stencil: the ribbon is centred on the edge of the arch,
        // and the part over the opening must not be painted.
        stage.Fill(Ribbon(arch, deck * 0.55, deck * 0.55), stage.Lit(stone * 1.08, line.Number("lit", 0.8)),
                   {.inside = true});
    }
    Path cornice = parapet;
    for (Vec& point : cornice) {
        point.y += deck * 0.42;
    }
    stage.Line(cornice, stage.Lit(stone * 0.7, 0.2), deck * 0.1);
    stage.Line(parapet, stage.Lit(line.Has("snow") ? white : stone * 1.1, 1), deck * (line.Has("snow") ? 0.35 : 0.16));
}

// A timber bridge: the curve is its deck, with a railing `rail` high and `piers` trestles down to `base`.
void Footbridge(Stage& stage, const Instruction& line, Random&) {
    const Path deck = line.Curve();
    const double base = line.Number("base", 220);
    const double rail = line.Number("rail", 12);
    const double piers = line.Number("piers", 4);
    const double posts = line.Number("n", 12);
    const Colour timber = line.Tint("c", "c43c28");
    // Widths here and heights in `raised` are multiples of `rail`, so changing the railing height
    // scales the whole timberwork.
    const auto beam = [&](const Path& spine, double width, double light) {
        stage.Fill(Ribbon(spine, width * rail, width * rail), stage.Lit(timber, light), {.outline = true});
    };
    const auto raised = [&](double height) {
        return Trace(40, [&](double t) { return PointAt(deck, t) - Vec(0, height * rail); });
    };
    stage.pose.foot = base * pixelsPerUnit;
    stage.pose.detail = 1;
    for (int i = 0; i < piers; ++i) {
        // The trestles stand evenly and leave equal ends: four of them fall at 0.17, 0.39, 0.61
        // and 0.83 of the deck.
        const Vec top = PointAt(deck, (i + 0.75) / (piers + 0.5));
        for (const double side : {-1, 1}) {
            beam({top + Vec(side * rail * 0.4, 0), {top.x + side * rail * 0.65, base}}, 0.24, -0.2);
        }
        for (const double t : {0.35, 0.7}) {
            beam({{top.x - rail * 0.9, Mix(top.y, base, t)}, {top.x + rail * 0.9, Mix(top.y, base, t)}}, 0.15, 0);
        }
    }
    // A negative height lies below the deck. This beam and the posts come before the deck and
    // rails, which cover the ends of the posts.
    beam(raised(-0.35), 0.35, -0.1);
    for (int i = 0; i <= posts; ++i) {
        beam({PointAt(deck, i / posts), PointAt(deck, i / posts) - Vec(0, rail * (i % 3 == 0 ? 1.3 : 1))},
             i % 3 == 0 ? 0.2 : 0.12, 0.65);
    }
    beam(raised(0), 0.34, 0.8);
    beam(raised(0.55), 0.1, 0.8);
    beam(raised(1), 0.15, 0.95);
    if (line.Has("snow")) {
        for (const double height : {0.22, 1.14}) {
            stage.Fill(Roughened(Ribbon(raised(height), rail * 0.2, rail * 0.2), 0.5, 6), stage.Lit(white, 1));
        }
    }
}

// A pagoda 100 high of `n` storeys; with one or two and a larger `w` it is a hall or a gate.
void Pagoda(Stage& stage, const Instruction& line, Random&) {
    const int storeys = static_cast<int>(line.Number("n", 5));
    const bool hasSpire = storeys > 2;
    // With a spire the storeys end at -76 whatever their number, which is where the spire starts.
    // Five storeys are 14.8 high each.
    const double storey = (hasSpire ? 74.0 : 96.0) / storeys;
    const Colour timber = line.Tint("c", "c43c28");
    const Colour roof = line.Has("snow") ? white : line.Tint("roof", "48505c");
    const Finish edged{.outline = true};
    stage.pose.detail = 1;
    stage.Fill(Rectangle({-line.Number("w", 22) * 0.75, -2}, {line.Number("w", 22) * 0.75, 2}),
               stage.Lit(Hex(0xb8b0a0)), edged);
    for (int i = 0; i < storeys; ++i) {
        const double floor = -2 - i * storey;
        const double half = line.Number("w", 22) * (1 - 0.34 * i / storeys);
        const double eave = floor - storey * 0.56;
        const int bays = hasSpire ? 3 : 5;
        stage.Fill(Rectangle({-half * 0.56, floor}, {half * 0.56, eave}), stage.Lit(timber, 0.65), edged);
        for (int bay = 0; bay < bays; ++bay) {
            const KeptPose kept(stage);
            const double x = half * 1.06 * ((bay + 0.5) / bays - 0.5);
            stage.pose.glow = stage.light.lamps ? 0.7 : 0;
            stage.Fill(
                Rectangle({x - half * 0.36 / bays, floor - storey * 0.1},
                          {x + half * 0.36 / bays, floor - storey * 0.38}),
                stage.light.lamps ? Hex(0xffc468) : stage.Lit(bay == bays / 2 ? timber * 0.4 : Hex(0xf0e6d0), 0.6));
        }
        stage.Fill(Rectangle({-half * 0.66, floor - storey * 0.1}, {half * 0.66, floor - storey * 0.15}),
                   stage.Lit(timber, 1));
        stage.Fill({{-half * 0.56, eave + storey * 0.16},
                    {half * 0.56, eave + storey * 0.16},
                    {half * 0.95, eave - storey * 0.06},
                    {-half * 0.95, eave - storey * 0.06}},
                   stage.Lit(timber * 0.6, 0.2), edged);
        // Half the width of the roof's top. Below another storey it is 0.48 so that the next body
        // hides it, a hall keeps it as its ridge, and the last roof of a tower closes to a near
        // point.
        const double ridge = half * (i + 1 < storeys || !hasSpire ? 0.48 : 0.05);
        const Vec tip(half, eave - storey * 0.15);
        const Vec top(ridge, floor - storey * (i + 1 < storeys ? 1 : 1.08));
        const Vec sag(half * 0.68, eave - storey * 0.22);
        const Vec flip(-1, 1);
        // Doubled points hold the spline to a corner, single ones let it bend. The tips lie above
        // the eave line, so the corners turn up, and `sag` pulls the slopes hollow. The left half
        // is the right one mirrored by `flip`.
        stage.Fill(
            Spline({tip,
                    tip,
                    {half * 0.6, eave},
                    {-half * 0.6, eave},
                    tip * flip,
                    tip * flip,
                    sag * flip,
                    top * flip,
                    top * flip,
                    top,
                    top,
                    sag},
                   true),
            [&](Vec at) {
                return stage.Lit(roof * (line.Has("snow") ? 1 : 1 + 0.12 * std::sin(at.x * 70 / half)),
                                 0.8 + at.x * stage.sunward().x / half * 0.25);
            },
            edged);
    }
    if (!hasSpire) {
        return;
    }
    const Colour gilt = stage.Lit(Hex(0xb89850));
    stage.Fill(Ribbon({{0, -76}, {0, -101}}, 1.1, 0.4), gilt);
    for (int ring = 0; ring < 8; ++ring) {
        stage.Dab({0, -80 - ring * 1.9}, {2.1 - ring * 0.13, 0.55}, 0, gilt);
    }
}

// `n` columns 100 high from the origin to the right; those after the first `whole` are broken.
void Colonnade(Stage& stage, const Instruction& line, Random& random) {
    const int count = static_cast<int>(line.Number("n", 6));
    const double whole = line.Number("whole", count);
    const Colour stone = line.Tint("c", "e8d4ac");
    constexpr double gap = 27;
    const auto block = [&](const Path& outline, double light) {
        stage.Fill(outline, [&](Vec at) { return stage.Lit(stone * (1 + 0.2 * Fractal(at / 7)), light); },
                   {.outline = true, .round = 0.4});
    };
    const double sun = stage.sunward().x;
    // The centre of the last whole column. The beam and pediment end by it, while the steps run
    // under the broken columns too.
    const double end = (whole - 1) * gap;
    stage.pose.detail = 1;
    if (line.Has("pediment")) {
        stage.Fill(Rectangle({8, 0}, {end - 8, -100}),
                   Gradient({{stage.Lit(stone * 0.35, 0.3), stage.Lit(stone * 0.6, 0.4)}}, {0, -100}, {}));
    }
    for (int step = 0; step < 3; ++step) {
        block(Rectangle({-12 - step * 5, step * 4}, {(count - 1) * gap + 12 + step * 5, step * 4 + 4}),
              0.75 - step * 0.1);
    }
    for (int i = 0; i < count; ++i) {
        const double x = i * gap;
        const double top = i < whole ? -94 : -random(14, 75);
        stage.Fill({{x - 6.5, 0}, {x + 6.5, 0}, {x + 5.2, top + (i < whole ? 0 : 6)}, {x - 5.2, top}},
                   [&](Vec at) {
                       // Clamped because asin is undefined outside -1 to 1. Taking the sine of the
                       // angle around the shaft gives seven flutes that crowd together towards its
                       // edges, as on a round column.
                       const double across = Clamp((at.x - x) / 6.5, -1, 1);
                       const double joint = Fraction(at.y / 16 + i * 0.3) < 0.04 ? 0.25 : 0;
                       return stage.Lit(stone * (1 + 0.18 * Fractal(at / 8)),
                                        0.5 + across * sun * 0.8 + 0.16 * std::sin(std::asin(across) * 14) - joint);
                   },
                   {.outline = true});
        if (i < whole) {
            block({{x - 5, -92}, {x + 5, -92}, {x + 9, -97}, {x + 9, -100}, {x - 9, -100}, {x - 9, -97}}, 0.7);
        }
    }
    // A beam needs two whole columns to rest on.
    if (whole < 2) {
        return;
    }
    // When columns are broken off, the upper corner stops 14 short of the last whole column, so
    // the beam ends in a slanting break; otherwise it overhangs by 8.
    block(Roughened({{-9, -100},
                     {end + 9, -100},
                     {end + 8, -109},
                     {end - (whole < count ? 14 : -8), -118},
                     {-9, -118},
                     {-9, -100}},
                    0.7, 8),
          0.7);
    for (double x = -3; x < end - 10; x += gap / 2) {
        block(Rectangle({x, -109}, {x + 5, -116}), 0.48);
    }
    block(Rectangle({-10, -107.5}, {end + 6, -109}), 0.95);
    if (line.Has("pediment")) {
        block({{-15, -118}, {end + 15, -118}, {end / 2, -122 - end * 0.17}}, 0.9);
        // The recessed field, painted darker over the larger triangle so that a light frame
        // remains.
        block({{4, -121}, {end - 4, -121}, {end / 2, -117 - end * 0.17}}, 0.35);
    }
}

// Ties the names used in instructions to their painters, so a new subject needs an entry here. The
// common signature is why some painters take a Random that they leave unnamed.
const Subjects subjects({{"house", House},
                         {"town", Town},
                         {"street", Street},
                         {"bridge", Bridge},
                         {"footbridge", Footbridge},
                         {"pagoda", Pagoda},
                         {"colonnade", Colonnade}});

}  // namespace
}  // namespace gorvex::baker::paint
