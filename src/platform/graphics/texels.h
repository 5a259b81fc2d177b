// A picture in the form that both renderers sample: alpha premultiplied, so that filtering leaves no dark fringes,
// and with halved copies, so that it stays smooth when it is drawn small. The window makes those itself when needed.
#pragma once

#include <vector>

#include "platform/graphics/image.h"

namespace gorvex {

// The full picture first, then each half the size of the one before.
using Texels = std::vector<Image>;

// Added to log2 of the texels a pixel before that is rounded to a copy. The larger copy is kept up to about 2.5
// texels a pixel, where it is still the sharper one.
inline constexpr float reductionBias = -0.8f;

Texels MakeTexels(Image image, bool withHalves = true);
// The halved copies of a picture whose alpha is premultiplied already, as MakeTexels makes them: up to this many.
Texels HalvedCopies(const Image& premultiplied, int most);

}  // namespace gorvex
