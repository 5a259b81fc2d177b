// Pictures made of clean-edged shapes: the airbrushed poster, cut paper, and the village painter's panel.
#include "paintings/core/studio.h"
#include "paintings/techniques/pieces.h"
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {
namespace {

// For every pixel, how much of the paper at the offsets around it lies on top of it.
Field Overhang(const Labels& shapes, const Path& offsets) {
    return shapes.Map([&](int x, int y, std::uint32_t shape) {
        float above = 0;
        for (const Vec offset : offsets) {
            above += shapes.Nearest(Vec(x, y) + offset) > shape;
        }
        return above / static_cast<float>(offsets.size());
    });
}

// A sunflower's spiral of points, which is denser towards the origin.
Path Spiral(int count, double radius, Vec drift) {
    Path points;
    for (int i = 0; i < count; ++i) {
        points.push_back((Polar(i * 2.39996, radius) + drift) * ((i + 1.0) / count) + Vec(0.5, 0.5));
    }
    return points;
}

// Sprays each shape from light to dark, and prints it within a margin of `paper`.
void Poster(Stage& stage, const Instruction& line, Random&) {
    constexpr double margin = 17;
    SpillLight(stage, 0.5);
    const Labels shapes = ShapesOf(stage);
    const std::vector<Piece> pieces = Survey(shapes, stage.picture);
    const Colour paper = line.Tint("paper", "f2e6c8");
    const Colour rule = line.Tint("rule", "20243c");
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const Piece& piece = pieces[shapes(x, y)];
        const Vec place = Vec(x, y) - piece.box.centre();
        const double slant = place.x / piece.box.size().x + place.y / piece.box.size().y * 0.6;
        const double grain = Hash(x, y) - 0.5;
        const double spray = (slant + grain * 0.4) * Smooth(5, 16, piece.thickness());
        colour = spray > 0 ? Mix(colour, colour * colour * 0.8, spray * 0.45) : colour * (1 - spray * 0.2);
        colour = colour * (1 + grain * 0.05);
        const double border = std::min({x, y, shapes.width() - 1 - x, shapes.height() - 1 - y}) - margin;
        colour = border >= 0 ? colour : std::abs(border + 6) < 1.5 ? rule : paper;
    });
}

// Each shape is a sheet that throws a shadow on those under it and shows a pale cut edge.
void PaperCut(Stage& stage, const Instruction&, Random&) {
    const Labels shapes = ShapesOf(stage);
    const std::vector<Piece> pieces = Survey(shapes, stage.picture);
    const Field shadow = Overhang(shapes, Spiral(14, 11, {-4, -7})).Blurred(1);
    const Field contact = Overhang(shapes, Spiral(4, 1.5, {-1, -2}));
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const std::uint32_t shape = shapes(x, y);
        const Vec grain = Vec(x, y).Along(Polar(shape));
        const double fibre = Noise(grain * Vec(0.12, 0.6)) * 0.022 + Tooth(x, y) * 0.02;
        const bool edge = shapes.Nearest({x - 1, y - 2}) < shape && pieces[shape].thickness() > 3;
        const double shade = (shadow(x, y) * 0.95 + contact(x, y) * 0.22) * (1 - 0.7 * stage.marks(x, y).glow);
        colour = Mix(colour, white, edge ? 0.2 : 0) * (1.03 + fibre);
        colour = Mix(colour, colour * Hex(0x484060), Clamp(shade));
    });
    SpillLight(stage, 0.4);
}

// Every shape is shaded with care where the next one overlaps it, and the varnish has crazed.
void FolkPanel(Stage& stage, const Instruction&, Random&) {
    SpillLight(stage, 0.4);
    const Labels shapes = ShapesOf(stage);
    const Field tucked = Overhang(shapes, Spiral(10, 12, {0, 3})).Blurred(1);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        const Vec along = Vec(x, y).Along(Polar(shapes(x, y) * 2.0));
        const double bristles = Noise(along * Vec(0.04, 0.4)) * 0.03 + Noise(along * Vec(0.015, 0.07)) * 0.03;
        const double crack = Smooth(0.035, 0, CellAt(Vec(x / 30.0, y / 19.0)).edge);
        colour = Mix(colour, colour * colour * 0.85, tucked(x, y) * 0.6);
        colour = colour * Hex(0xfff8e8) * (1.04 + bristles + Weave(x, y) * 0.018 - crack * 0.06);
    });
    Grade(stage.picture, 0.12, 1.08);
    Vignette(stage.picture, 0.2);
}

const Uses uses{"techniques/pieces.cpp", "techniques/surface.cpp"};
const Technique artDeco("art-deco", {.flat = true}, Poster, uses);
const Technique paperCut("paper-cut", {.flat = true}, PaperCut, uses);
const Technique folk("folk", {.flat = true, .outline = 0.25, .ink = Hex(0x282018).Faded(0.5)}, FolkPanel, uses);

}  // namespace
}  // namespace gorvex::baker::paint
