// Where subjects are drawn, back to front, before a technique turns the result into a painting.
#pragma once

#include <optional>

#include "paintings/core/path.h"

namespace gorvex::baker::paint {

// A wide stage is 400 by 300 units, an upright one 300 by 400.
constexpr double pixelsPerUnit = 2.4;

// How a technique wants its subjects drawn.
struct Manner {
    bool flat = false;   // Even tones and stylised forms in place of modelling.
    double outline = 0;  // The width of contours, in units.
    Colour ink = Hex(0x1c1a24);
    double mottle = 0;  // Pigment pooling inside each shape.
};

// The light of a scene, which is what keeps its colours together.
struct Light {
    Colour sun = white;
    Colour shade = Hex(0x8c90b0);
    Colour haze = Hex(0xd8e0e8);
    Vec from{-0.7, -0.7};
    double horizon = 200;
    bool lamps = false;
};

// Where and how the subject in hand is drawn.
struct Pose {
    Vec origin;  // These three map the subject's own units to pixels.
    Vec axisX{pixelsPerUnit, 0};
    Vec axisY{0, pixelsPerUnit};
    double far = 0;              // How much of it is lost in the haze.
    std::optional<double> foot;  // The pixel row in which water mirrors it.
    double opacity = 1;
    double glow = 0;
    double detail = 0.5;  // 0 asks for the broadest brush, 1 for the finest.
    double flow = 0;      // The angle that brush strokes take.
    bool inked = true;    // False leaves contours out.
};

// What a technique can know of a pixel besides its colour.
struct Mark {
    float flow = 0;
    float detail = 0;
    float far = 1;
    float glow = 0;
    float water = 0;
    std::uint32_t shape = 0;  // Counts up with every shape drawn.
};

// One colour, or a colour for each point in the subject's units.
struct Paint {
    Colour colour;
    std::function<Colour(Vec)> shader;

    Paint(Colour even) : colour(even) {}
    Paint(std::invocable<Vec> auto varying) : shader(std::move(varying)) {}
};

// Runs through the ramp from one point to another.
Paint Gradient(Ramp ramp, Vec from, Vec to);

struct Finish {
    bool outline = false;  // Takes a contour when the manner has them.
    double round = 0;      // Shades it like a cushion.
    double soft = 0;       // Blurs its edge by this many units.
    bool stencil = false;  // Is kept for later shapes to be drawn inside.
    bool inside = false;   // Is cut to the last stencil and takes its shading.
};

class Stage {
public:
    Stage(int width, int height, Manner drawn);

    // The stage's size in units.
    Vec size() const { return Vec(picture.width(), picture.height()) / pixelsPerUnit; }
    // The size of a pixel in the subject's units.
    double pixel() const { return 1 / pose.axisY.length(); }
    Vec ToPixels(Vec point) const { return pose.origin + pose.axisX * point.x + pose.axisY * point.y; }
    Vec FromPixels(Vec point) const;
    // The direction of the light in the subject's units.
    Vec sunward() const;
    // A surface's colour from full shade (0) to full sun (1).
    Colour Lit(Colour surface, double amount = 0.8) const {
        return surface * Mix(light.shade, light.sun, Clamp(amount, -0.6, 1.15));
    }
    // Moves the pose so that the next subject's 100 units span `size`; a negative size mirrors it.
    void Place(Vec at, double size, double turn = 0);

    void Fill(const Path& path, const Paint& paint, Finish finish = {});
    void Line(const Path& spine, const Paint& paint, double width) { Fill(Ribbon(spine, width, width), paint); }
    // Draws a contour if the manner has them.
    void Contour(const Path& spine);
    // A small ellipse: a leaf, a petal, a flake.
    void Dab(Vec at, Vec radii, double angle, Colour colour);
    // Adds light that falls away over the radii.
    void Shine(Vec at, Vec radii, Colour colour);
    // What is put from now on belongs to another shape.
    void BeginShape() { ++shapes_; }
    // Lays a colour on one pixel.
    void Put(int x, int y, Colour colour);
    // Calls visit(x, y, point) for the pixels of a box given in the subject's units.
    void Over(Box box, const std::function<void(int, int, Vec)>& visit) const;

    Manner manner;
    Light light;
    Pose pose;
    Picture picture;
    Picture mirror;  // What still water would show.
    Grid<Mark> marks;
    std::vector<std::function<void(Stage&)>> afterwards;  // Run when every subject is drawn.

private:
    Field Cushion(const Mask& mask, double round) const;

    std::uint32_t shapes_ = 0;
    Mask stencil_;
    Field stencilShading_;
};

// Puts the stage's pose back at the end of a scope.
class KeptPose {
public:
    explicit KeptPose(Stage& stage) : stage_(stage), pose_(stage.pose) {}
    KeptPose(const KeptPose&) = delete;
    ~KeptPose() { stage_.pose = pose_; }

private:
    Stage& stage_;
    Pose pose_;
};

}  // namespace gorvex::baker::paint
