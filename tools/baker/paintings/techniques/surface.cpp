/*
 * Changes a finished or half-finished picture pixel by pixel: light, tone, corners, relief and
 * shaky outlines. Most of it works in place, but Wobbled returns a new picture because it reads
 * pixels away from the one it writes. Weave and Tooth depend on the position alone, so repeated
 * calls agree. Emboss can leave values above 1, while Grade clamps its input, so the order in
 * which a technique calls them shows.
 */
#include "paintings/techniques/surface.h"

namespace gorvex::baker::paint {

void SpillLight(Stage& stage, double strength) {
    constexpr int reduction = 4;
    const Picture lights =
        stage.picture.Map([&](int x, int y, Colour colour) { return colour * stage.marks(x, y).glow; })
            .Reduced(reduction);
    const Picture near = lights.Blurred(1);
    const Picture wide = lights.Blurred(6);
    stage.picture.Each([&](int x, int y, Colour& colour) {
        // The centre of the first block of four pixels is 1.5, which must map to 0 in the reduced
        // picture. Otherwise the spill would sit off its lamps.
        const Vec at = Vec(x - 1.5, y - 1.5) / reduction;
        const Colour spill = (near.Sample(at) * 0.45 + wide.Sample(at) * 0.9) * strength;
        colour = Screen(colour, Colour(Clamp(spill.r), Clamp(spill.g), Clamp(spill.b)));
    });
}

void Grade(Picture& picture, double contrast, double saturation) {
    // A contrast of 0 leaves just the clamp, and 0.5 keeps its value at any contrast.
    const auto curve = [&](double value) { return Mix(Clamp(value), Smooth(0, 1, value), contrast); };
    picture.Each([&](int, int, Colour& colour) {
        colour = Colour(curve(colour.r), curve(colour.g), curve(colour.b)).Saturated(saturation);
    });
}

void Vignette(Picture& picture, double strength) {
    picture.Each([&](int x, int y, Colour& colour) {
        const Vec offset(2.0 * x / picture.width() - 1, 2.0 * y / picture.height() - 1);
        // The dot product is 0 in the middle, 1 halfway along a side and 2 in a corner, so the
        // full strength is met in the corners alone.
        colour = Mix(colour, colour * colour * 0.75, strength * Smooth(0.3, 2, offset.Dot(offset)));
    });
}

double Weave(int x, int y) {
    const double warp = (x % 4 < 2 ? 0.5 : -0.5) * (y % 4 < 2 ? 1 : -1);
    // Whole-number division makes threads 2 pixels wide and 14 long in both directions. The 999
    // keeps the two sets from sharing their values.
    return warp * 0.6 + (Hash(x / 2, y / 14) + Hash(x / 14 + 999, y / 2) - 1) * 0.8;
}

double Tooth(int x, int y) {
    return Noise(Vec(x, y).Along({0.26, 0.13})) * 0.8 + (Hash(x, y) - 0.5) * 0.5;
}

void Emboss(Picture& picture, const Field& heights, double strength) {
    picture.Each([&](int x, int y, Colour& colour) {
        const double light = Clamp(SlopeAt(heights, x, y).Dot({0.6, 0.8}) * strength, -0.3, 0.3);
        colour = colour * (1 + light * 0.7) + white * (std::max(0.0, light) * 0.22);
    });
}

Picture Wobbled(const Picture& picture, double amount, double wavelength) {
    return picture.Map([&](int x, int y, Colour) {
        const Vec at = Vec(x, y) / wavelength;
        // The second offset keeps the two shifts apart. With equal ones pixels would move along
        // one diagonal only.
        return picture.Sample(Vec(x, y) + Vec(Fractal(at, 2), Fractal(at + Vec(17.3, 8.1), 2)) * amount);
    });
}

}  // namespace gorvex::baker::paint
