// The stage seen as separate pieces, for the techniques that cut, set or outline them.
#pragma once

#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

using Labels = Grid<std::uint32_t>;

// What shows of one shape, in pixels.
struct Piece {
    double area = 0;
    double rim = 0;
    Colour mean{0, 0, 0};
    Box box{{1e9, 1e9}, {-1e9, -1e9}};

    double thickness() const { return 2 * area / (rim + 1); }
};

// The shape that each pixel belongs to; later shapes have higher numbers.
Labels ShapesOf(const Stage& stage);

// The pieces, by their labels.
std::vector<Piece> Survey(const Labels& labels, const Picture& picture);

// 1 where the pixel to the right or below has another label, otherwise 0.
Field Seams(const Labels& labels);

// For every pixel, the nearest one that is set in `sources`.
Grid<Vec> NearestSources(const Field& sources);
Field DistancesTo(const Field& sources);

}  // namespace gorvex::baker::paint
