// Repaints a stage stroke by stroke: broad brushes first, finer ones only where the likeness needs them.
#pragma once

#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

struct Brush {
    double radius = 6;      // In pixels.
    double length = 4;      // In radii.
    double tolerance = 0;   // It paints only where the canvas is further than this from the subject; 0 is everywhere.
    double variety = 0.05;  // How far each load of paint strays from the subject's colour.
    double opacity = 1;
    double waver = 0.25;  // How far a stroke strays from the flow, in radians.
};

class Easel {
public:
    explicit Easel(const Stage& stage);

    void Cover(const Brush& brush, Random& random);
    // Lets the subject itself show again where it asks for detail.
    void Refine(double amount);

    Picture canvas;
    Field thickness;

private:
    Vec HeadingAt(Vec at) const;
    Path Sweep(const Picture& subject, Vec start, const Brush& brush, Random& random) const;
    void Lay(const Path& spine, double radius, Colour colour, Colour streak, Random& random);

    const Stage& stage_;
    Grid<Vec> flow_;  // With doubled angles, so that opposite directions agree.
};

}  // namespace gorvex::baker::paint
