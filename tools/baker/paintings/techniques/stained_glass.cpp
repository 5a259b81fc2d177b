// Stained glass: every shape is cut into panes and leaded; what is too small to cut is painted on.
#include <unordered_map>

#include "paintings/core/studio.h"
#include "paintings/techniques/pieces.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// In pixels of area, while the next limit is a Piece thickness. A shape must pass both: a strip of
// 3 by 20 inside another shape has area enough, but 120 / 47 = 2.55 is too thin.
constexpr double smallestPane = 46;
constexpr double thinnestPane = 2.6;
constexpr Colour lead = Hex(0x15121a);

// The shapes, with each sliver given to its nearest neighbour.
Labels CuttableShapes(const Stage& stage) {
    const Labels shapes = ShapesOf(stage);
    const std::vector<Piece> pieces = Survey(shapes, stage.picture);
    const Field sound = shapes.Map([&](int, int, std::uint32_t shape) -> float {
        return pieces[shape].area > smallestPane && pieces[shape].thickness() > thinnestPane;
    });
    // A pixel of a sound shape is its own nearest source and keeps its number. The others take the
    // number found at the closest sound pixel.
    return NearestSources(sound).Map([&](int, int, Vec source) { return shapes.Nearest(source); });
}

// Large shapes are cut into panes of about `pane` pixels, and with `quarries` the background into diamonds.
Labels Panes(const Stage& stage, const Labels& shapes, const Instruction& line) {
    // Surveyed again because the shapes have grown by the slivers they took in.
    const std::vector<Piece> pieces = Survey(shapes, stage.picture);
    const Vec pane = line.Point("pane", {58, 58});
    const bool quarries = line.Has("quarries");
    // Hands out consecutive numbers, which keeps the later vectors as short as the count of panes.
    // The lambda changes this map, so its pixels must not be handled in parallel.
    std::unordered_map<std::uint64_t, std::uint32_t> numbers;
    return shapes.Map([&](int x, int y, std::uint32_t shape) {
        double cut = 0;
        if (quarries && shape == 0) {
            // The sum and the difference with y / 68 slant both ways, and their whole parts name a
            // diamond 46 pixels wide and 68 high.
            const double across = (x - shapes.width() / 2.0) / 46;
            cut = Hash(Floor(across + y / 68.0), Floor(across - y / 68.0));
        } else if (pieces[shape].area > pane.x * pane.y * 0.9) {
            const Vec at(x / pane.x, y / pane.y);
            // The offset by shape number gives neighbouring shapes different cuts. The tone serves
            // as the name of the cell.
            cut = CellAt(at + Vec(Noise(at * 0.6) * 0.25 + shape % 50 * 3.3, Noise(at * 0.7 + Vec(5, 5)) * 0.35)).tone;
        }
        // Widened before the shift, or the shape number would be lost. The cut fills the lower
        // half, where 1e9 still fits in 32 bits.
        const std::uint64_t key = std::uint64_t{shape} << 32 | static_cast<std::uint32_t>(cut * 1e9);
        return numbers.try_emplace(key, numbers.size()).first->second;
    });
}

// `opal` streaks the glass with milk, and `lead` is the weight of the lines.
void StainedGlass(Stage& stage, const Instruction& line, Random& random) {
    const Labels shapes = CuttableShapes(stage);
    const Labels panes = Panes(stage, shapes, line);
    const std::vector<Piece> pieces = Survey(panes, stage.picture);
    // The key of a pane includes its shape, so these seams contain the outlines too. The separate
    // field below lets outlines take heavier lead.
    const Field toLead = DistancesTo(Seams(panes)).Blurred(1);
    const Field toOutline = DistancesTo(Seams(shapes)).Blurred(1);
    // Thin panes get thin lead. The blur keeps the weight from jumping where a thin pane meets a
    // broad one.
    const Field weight =
        panes.Map([&](int, int, std::uint32_t pane) -> float { return Smooth(3, 20, pieces[pane].thickness()); })
            .Blurred(3);
    const double opal = line.Number("opal", 0);
    const double leading = line.Number("lead", 1);

    struct Glass {
        Vec grain;
        Vec offset;
        double hue = 0;
        double tone = 0;
    };
    std::vector<Glass> sheets;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Values in braces are evaluated from left to right, so the draws keep a fixed order.
        sheets.push_back({Polar(random(0, pi)), random.InDisc(40), random.Spread(0.16), random(0.78, 1.25)});
    }
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const Glass& glass = sheets[panes(x, y)];
        const Vec at = Vec(x, y).Along(glass.grain);
        const double streak = Fractal(Vec(at.x / 70, at.y / 13 + Noise(at / 40)) + glass.offset, 3);
        const double painted = Smooth(0.1, 0.45, Difference(colour, pieces[panes(x, y)].mean));
        // Pixels close to the mean keep 45 percent of their own colour. Those that differ by 0.45
        // or more keep it whole, so small details survive as painting on the glass.
        colour =
            Mix(pieces[panes(x, y)].mean, colour, 0.45 + 0.55 * painted).HueTurned(glass.hue + streak * opal * 0.4);
        colour = colour.Saturated(1.22) * (glass.tone * (1.04 + streak * 0.24 + Tooth(x, y) * 0.045));
        colour = Mix(colour, Hex(0xfff6dc), opal * 0.4 * Smooth(0, 0.7, streak) * Clamp(colour.luma() * 2));
        // Needed before the squaring below, which darkens only values up to 1.
        colour = Colour(Clamp(colour.r), Clamp(colour.g), Clamp(colour.b));
        colour = Mix(colour, colour * colour * 0.8, 0.5 * weight(x, y) * Smooth(11, 1, toLead(x, y)));
    });
    // Taken before the lead is drawn, so that the light of the glass spreads over the lines.
    const Picture halation = stage.picture.Blurred(7);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        // Half the width of the line less the distance to it. At full weight and a leading of 1
        // that is 1.75 for cuts and 2.8 for outlines, and the wider one wins.
        const double inside = std::max(1.3 + 0.45 * weight(x, y) * leading - toLead(x, y),
                                       1.3 + 1.5 * weight(x, y) * leading - toOutline(x, y));
        // Distance falls towards the ridge of the lead, so the direction is the reverse of that in
        // Emboss and the upper left side catches the light.
        const double sheen = Clamp(SlopeAt(toLead, x, y).Dot({-0.6, -0.8})) * 0.16;
        colour = Mix(colour, lead + white * sheen, Smooth(-0.4, 0.4, inside));
        colour = Screen(colour, halation(x, y) * halation(x, y) * 0.24);
    });
}

const Technique stainedGlass("stained-glass", {.flat = true}, StainedGlass,
                             {"techniques/pieces.cpp", "techniques/surface.cpp"});

}  // namespace
}  // namespace gorvex::baker::paint
