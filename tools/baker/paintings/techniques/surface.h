// What most techniques end with: the light that lamps spill, and the paper or canvas under the paint.
#pragma once

#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

// Spreads the light of everything that glows.
void SpillLight(Stage& stage, double strength);

// Stretches the tones about the middle grey and strengthens the colours.
void Grade(Picture& picture, double contrast, double saturation);

// Darkens the corners.
void Vignette(Picture& picture, double strength);

// The heights of a woven canvas and of rough paper, from about -1 to 1.
double Weave(int x, int y);
double Tooth(int x, int y);

// Lights a relief from the upper left.
void Emboss(Picture& picture, const Field& heights, double strength);

// The picture with each pixel taken from up to `amount` pixels away, as an unsteady hand would draw it.
Picture Wobbled(const Picture& picture, double amount, double wavelength);

}  // namespace gorvex::baker::paint
