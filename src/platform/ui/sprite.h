// The widgets that show pictures: a sprite of an atlas, and a whole texture.
#pragma once

#include <string>

#include "platform/graphics/atlas.h"
#include "platform/scene/widget.h"

namespace gorvex {

// Stretched to the widget's size, keeping the sprite's slice borders. An unknown name draws nothing.
class Sprite : public Widget {
public:
    enum class Look { Normal, Pressed, Disabled };

    const AtlasPtr& atlas() const { return atlas_; }
    const std::string& spriteName() const { return spriteName_; }
    // Neither changes the size.
    void SetAtlas(AtlasPtr atlas);
    void SetSpriteName(std::string name);
    // Shows "<name>_pressed" or "<name>_disabled" where the atlas has it, else the sprite itself, darker.
    void SetLook(Look look);

    Vec2 naturalSize() const override;
    void Draw(DrawList& list, Color tint) override;

    bool flipX = false;
    bool flipY = false;
    Blend blend = Blend::Alpha;

private:
    void Resolve();

    AtlasPtr atlas_;
    std::string spriteName_;
    const AtlasSprite* sprite_ = nullptr;
    const AtlasSprite* variant_ = nullptr;
    Look look_ = Look::Normal;
};

// Without a texture it draws nothing.
class Picture : public Widget {
public:
    Vec2 naturalSize() const override;
    void Draw(DrawList& list, Color tint) override;

    TexturePtr texture;
    Rect uv{{0, 0}, {1, 1}};
    bool round = false;  // cut to the ellipse inside its rectangle, with a smooth edge
    Blend blend = Blend::Alpha;
};

// A plain rectangle in the widget's colour.
class Fill : public Widget {
public:
    void Draw(DrawList& list, Color tint) override;
};

}  // namespace gorvex
