// One popup: a row of assets/popups/popups.json. Lengths are units as the player sees them.
#pragma once

#include "svg/studio.h"

namespace gorvex::baker::popups {

enum class Shape {
    band,   // the game shows the frame effect behind it
    grand,  // a taller band with rays of its own
    medal,  // a wreath for the portrait, over a ribbon; it stays to the last frame
};

// How the lettering arrives.
enum class Entrance { strike, flip, slide, drop, rise, spin };

struct Popup {
    explicit Popup(const Row& row);

    std::string name;
    std::string title;
    std::string line;
    std::string color;
    std::string pattern;  // the parts "popup_pattern_<pattern>" and "popup_<emblem>"
    std::string emblem;
    std::vector<std::string> cards;
    Shape shape;
    Entrance entrance;
    int frames;
    // The game's scale and offset of the frame player, which the atlas makes up for.
    double scale;
    double shift;
};

constexpr double bandTilt = -3.6;
constexpr int rayCount = 24;

Size StageSize(Shape shape);
double BandHeight(Shape shape);

// The still pictures that the frames are composed of, by name: halo, back, title, line, sparkle, emblem, card0...
using Layers = std::map<std::string, Sprite>;
Layers DrawLayers(const svg::Studio& studio, const Popup& popup);
// Halo and sparkle.
Layers DrawFrameEffectLayers(const svg::Studio& studio);

}  // namespace gorvex::baker::popups
