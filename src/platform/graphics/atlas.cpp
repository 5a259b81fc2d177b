/*
 * Finds sprites by a linear search on the name: the first match wins, an unknown name gives null,
 * and the pointer refers into the atlas's own list.
 */
#include "platform/graphics/atlas.h"

#include <algorithm>

namespace gorvex {

Atlas::Atlas(std::string name, TexturePtr texture, std::vector<AtlasSprite> sprites)
    : texture(std::move(texture)), name_(std::move(name)), sprites_(std::move(sprites)) {}

const AtlasSprite* Atlas::Find(std::string_view spriteName) const {
    const auto found = std::ranges::find(sprites_, spriteName, &AtlasSprite::name);
    return found == sprites_.end() ? nullptr : &*found;
}

}  // namespace gorvex
