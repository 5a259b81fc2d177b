// Single blooms and leaves, of which plants, boughs and bouquets are made.
#pragma once

#include <string>

#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

struct Bloom {
    std::string species;
    Vec at;
    double radius = 10;
    double lean = 0;   // From upright, clockwise.
    double pitch = 1;  // 0 shows its side, a quarter turn its face.
    Colour colour;
};

void DrawBloom(Stage& stage, const Bloom& bloom, Random& random);

// A leaf from its stalk to its tip, `breadth` times as wide as long; `bend` sweeps it to one side.
void DrawLeaf(Stage& stage, Vec stalk, Vec tip, double breadth, double bend, Colour colour);

// A leaf with pointed lobes: maple, vine or ivy. `cut` is how deeply they are parted.
void DrawLobedLeaf(Stage& stage, Vec stalk, Vec tip, double cut, Colour colour);

}  // namespace gorvex::baker::paint
