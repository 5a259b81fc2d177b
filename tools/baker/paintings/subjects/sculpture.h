// Things modelled in the round: surfaces that hide and shadow each other, lit by the scene's light.
#pragma once

#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

// x and y as on the stage, z towards the viewer.
struct Solid {
    double x = 0;
    double y = 0;
    double z = 0;

    Solid operator+(Solid other) const { return {x + other.x, y + other.y, z + other.z}; }
    Solid operator-(Solid other) const { return {x - other.x, y - other.y, z - other.z}; }
    Solid operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    double Dot(Solid other) const { return x * other.x + y * other.y + z * other.z; }
    Solid Cross(Solid other) const {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    Solid unit() const { return *this * (1 / std::sqrt(Dot(*this) + 1e-18)); }
};

struct Skin {
    std::function<Colour(Vec)> colour;  // Over the surface's own two coordinates.
    double gloss = 0;
    double metal = 0;
    double sheer = 0;  // Light passing through, as in a petal.
};

class Sculpture {
public:
    // At a pitch of 0 it is seen from the side, at a quarter turn from above.
    Sculpture(Stage& stage, double pitch) : stage_(stage), pitch_(Polar(pitch)) {}

    // A surface over u and v from 0 to 1, sampled in so many steps.
    void Add(int stepsU, int stepsV, const std::function<Solid(double, double)>& surface, Skin skin);
    void AddBall(Solid centre, Solid radii, Skin skin);
    // A round bar along a curve that lies `z` in front.
    void AddTube(const Path& spine, double z, double startRadius, double endRadius, Skin skin);
    void Draw();

private:
    struct Corner {
        Solid at;  // In samples, two to the pixel.
        Solid normal;
        Vec uv;
    };
    struct Patch {
        Grid<Corner> corners;
        Skin skin;
    };
    struct Sample {
        float z = -1e6F;
        float u = 0;
        float v = 0;
        float normalX = 0;
        float normalY = 0;
        int patch = -1;
    };

    static void Scan(Grid<Sample>& samples, Vec origin, int patch, const Corner& a, const Corner& b, const Corner& c);
    Colour Shade(const Grid<Sample>& samples, int x, int y) const;

    Stage& stage_;
    Vec pitch_;
    std::vector<Patch> patches_;
};

}  // namespace gorvex::baker::paint
