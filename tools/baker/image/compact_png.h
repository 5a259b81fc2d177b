// Smaller files for large pictures with alpha, at some cost in time and in exactness.
#pragma once

#include "image/image.h"

namespace gorvex::baker {

// Rounds every channel to a multiple of the step, which leaves less noise to be stored.
void Coarsen(Image& image, int step);

void WriteCompactPng(const fs::path& file, const Image& image);

}  // namespace gorvex::baker
