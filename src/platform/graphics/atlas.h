// Named sprites on one texture. The texture may be swapped for another of the same layout at any resolution.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/texture.h"

namespace gorvex {

struct Borders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

struct AtlasSprite {
    std::string name;
    Vec2 size{0, 0};  // natural size in units
    Rect uv;          // of the trimmed part
    Rect trim;        // the part of size that has pixels, in units from the top left
    Borders slice;    // the borders that do not stretch, in units
};

class Atlas {
public:
    Atlas(std::string name, TexturePtr texture, std::vector<AtlasSprite> sprites);

    const std::string& name() const { return name_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }
    const AtlasSprite* Find(std::string_view spriteName) const;

    TexturePtr texture;

private:
    std::string name_;
    std::vector<AtlasSprite> sprites_;
};

using AtlasPtr = std::shared_ptr<Atlas>;

}  // namespace gorvex
