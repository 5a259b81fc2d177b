/*
 * Turns the stage into a grid of numbered shapes, then measures what shows of each number, where
 * the borders run and how far each pixel lies from a set one. The steps work on plain grids, so
 * they serve the shapes and also panes cut from them. Labels double as indexes into the result of
 * Survey, so look pieces up with the same grid that was surveyed. The field from Seams can go
 * straight into DistancesTo, which rests on NearestSources.
 */
#include "paintings/techniques/pieces.h"

namespace gorvex::baker::paint {

Labels ShapesOf(const Stage& stage) {
    return stage.marks.Map([](int, int, const Mark& mark) { return mark.shape; });
}

std::vector<Piece> Survey(const Labels& labels, const Picture& picture) {
    std::vector<Piece> pieces;
    for (int y = 0; y < labels.height(); ++y) {
        for (int x = 0; x < labels.width(); ++x) {
            const std::uint32_t label = labels(x, y);
            // The vector grows to the highest label met, so a number without pixels keeps an area
            // of 0 and an inverted box. The reference below is taken after the resize, which may
            // move the pieces.
            pieces.resize(std::max<std::size_t>(pieces.size(), label + 1));
            Piece& piece = pieces[label];
            piece.area += 1;
            // A running mean, which needs the area counted first: 0.2 and then 0.6 gives 0.2 + 0.4
            // / 2 = 0.4.
            piece.mean += (picture(x, y) - piece.mean) * (1 / piece.area);
            // The high corner is exclusive, so the lone pixel (3, 2) spans (3, 2) to (4, 3). As
            // rows only rise, y + 1 needs no maximum.
            piece.box = {{std::min<double>(piece.box.low.x, x), std::min<double>(piece.box.low.y, y)},
                         {std::max<double>(piece.box.high.x, x + 1), y + 1}};
            for (const Vec step : {Vec(1, 0), Vec(-1, 0), Vec(0, 1), Vec(0, -1)}) {
                // Counts sides, not pixels: a lone pixel among others has a rim of 4 and so a
                // thickness of 2 / 5.
                piece.rim += labels.Nearest(Vec(x, y) + step) != label;
            }
        }
    }
    return pieces;
}

Field Seams(const Labels& labels) {
    return labels.Map([&](int x, int y, std::uint32_t label) -> float {
        return labels.Nearest({x + 1, y}) != label || labels.Nearest({x, y + 1}) != label;
    });
}

Grid<Vec> NearestSources(const Field& sources) {
    // Stays in the result where no source is set at all, so pictures must be far smaller than
    // this.
    constexpr Vec nowhere(1e5, 1e5);
    Grid<Vec> nearest = sources.Map([&](int x, int y, float set) { return set > 0 ? Vec(x, y) : nowhere; });
    const auto offer = [&](int x, int y, int fromX, int fromY) {
        if (!nearest.Holds(fromX, fromY)) {
            return;
        }
        const Vec held = nearest(x, y) - Vec(x, y);
        const Vec offered = nearest(fromX, fromY) - Vec(x, y);
        if (offered.Dot(offered) < held.Dot(held)) {
            nearest(x, y) = nearest(fromX, fromY);
        }
    };
    // One sweep down and one up. The row at y - way is already done, and the runs to the right and
    // back to the left carry sources along the row. Neighbours outside the grid are turned away in
    // offer.
    for (const int way : {1, -1}) {
        for (int row = 0; row < nearest.height(); ++row) {
            const int y = way > 0 ? row : nearest.height() - 1 - row;
            for (int x = 0; x < nearest.width(); ++x) {
                offer(x, y, x, y - way);
                offer(x, y, x - 1, y);
            }
            for (int x = nearest.width() - 1; x >= 0; --x) {
                offer(x, y, x + 1, y);
            }
        }
    }
    return nearest;
}

Field DistancesTo(const Field& sources) {
    return NearestSources(sources).Map([](int x, int y, Vec source) -> float { return (source - Vec(x, y)).length(); });
}

}  // namespace gorvex::baker::paint
