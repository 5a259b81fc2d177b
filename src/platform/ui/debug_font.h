// The font of the debug controls. It holds only the characters that were asked for, so it costs next to nothing.
#pragma once

#include <set>
#include <string>

#include "platform/core/bytes.h"
#include "platform/graphics/texture.h"

struct ImFontAtlas;

namespace gorvex {

class DebugFont {
public:
    static constexpr float size = 18;

    void Ask(const std::string& text);
    // Between frames: builds the atlas anew when characters were asked for that it lacks.
    void Refresh(ImFontAtlas& atlas);

    const TexturePtr& texture() const { return texture_; }

private:
    std::set<unsigned> characters_;
    size_t builtCharacters_ = 0;
    Bytes file_;
    TexturePtr texture_;
};

}  // namespace gorvex
