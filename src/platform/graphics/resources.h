// The pictures that ship with the app, by name. All who ask for one share it; it goes once nobody holds it and
// unused resources are released.
#pragma once

#include <string_view>

#include "platform/graphics/atlas.h"

namespace gorvex::Resources {

// Both raise for an unknown name.
AtlasPtr LoadAtlas(std::string_view name);
TexturePtr LoadTexture(std::string_view name);

void ReleaseUnused();

}  // namespace gorvex::Resources
