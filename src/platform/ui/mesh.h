// Widgets made of free triangles, and a camera that shows them in perspective.
#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/ui/sprite.h"

namespace gorvex {

// The meshes below its node are seen from the eye, which looks along z and spans the screen's height.
class Camera : public Component {
public:
    struct Projection {
        Vec2 position;  // in the flat world of the interface
        float scale;    // of a length at that distance
    };

    // None for a point behind the eye.
    std::optional<Projection> Project(Vec3 world) const;

    Vec3 eye{0, 0, -100};    // local
    float fieldOfView = 60;  // vertical
};

// Both sides of a triangle show; later triangles cover earlier ones.
class Mesh : public Widget {
public:
    void Clear();
    // A flat rectangle of this height around the node that shows a sprite.
    void SetQuad(const Atlas& atlas, std::string_view spriteName, float height);

    void Draw(DrawList& list, Color tint) override;

    std::string name;
    std::vector<Vec3> vertices;  // local
    std::vector<Vec2> uvs;       // one a vertex, or none
    std::vector<Color> colors;   // one a vertex, or none
    std::vector<int> triangles;
    TexturePtr texture;
    Blend blend = Blend::Alpha;
};

// A picture that, once it has a material, shows a part of the material's picture through a soft mask.
class MaskedPicture : public Picture {
public:
    struct Material {
        TexturePtr mainTex;
        TexturePtr maskTex;  // its alpha spans the widget; it must not be drawn elsewhere
        Vec2 offset{0, 0};   // of the part of mainTex that shows, from its bottom left
        Vec2 scale{1, 1};
        Color mainColor;
    };

    void Draw(DrawList& list, Color tint) override;

    std::optional<Material> material;
};

}  // namespace gorvex
