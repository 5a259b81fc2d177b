// Composes frames from still layers, which is many times cheaper than rendering each frame's SVG.
#pragma once

#include <memory>

#include "popups/popup.h"

namespace gorvex::baker::popups {

// Where a layer's middle goes: y points down, and the turn is degrees clockwise.
struct Pose {
    double x = 0, y = 0;
    double scale = 1;
    double stretchX = 1, stretchY = 1;  // on top of the scale, after the turn
    double turn = 0;
    double alpha = 1;
};

// A layer ready to be drawn, with a halved copy for the small frames.
class Prop {
public:
    Prop(const Image& image, Size size);

    Size size() const { return size_; }
    void Draw(cairo_t* canvas, const Pose& pose) const;
    // Adds light over the layer's shape.
    void Flash(cairo_t* canvas, const Pose& pose, double strength) const;
    // Adds a slanted streak of light, which crosses the layer as `progress` goes from 0 to 1.
    void Glint(cairo_t* canvas, const Pose& pose, double progress) const;

private:
    using Pattern = std::shared_ptr<cairo_pattern_t>;

    static Pattern MakePattern(const Image& image, Size size, int divisor);
    // Runs `paint` in the layer's own space, with the copy that suits the scale.
    void InPlace(cairo_t* canvas, const Pose& pose, const std::function<void(cairo_pattern_t*)>& paint) const;

    Size size_;
    double density_;
    Pattern full_;
    Pattern half_;
};

using Props = std::map<std::string, Prop>;

// The running job's inputs are the layers' pictures, in the layers' order.
Props LoadProps(const Bench& bench, const Layers& layers);

// A picture of this size in units, whose origin is in the middle.
Image PaintStage(Size size, double density, const std::function<void(cairo_t*)>& draw);

}  // namespace gorvex::baker::popups
