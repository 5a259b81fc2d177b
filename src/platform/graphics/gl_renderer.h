// Draws frames with OpenGL, and keeps the textures there. It lives as long as the window's context.
#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/texture.h"
#include "platform/graphics/viewport.h"

namespace gorvex {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // None in a run without a window.
    static GlRenderer* current();

    // With a part, in whole pixels from the surface's top left, only that part is drawn again over what the surface
    // holds.
    void Draw(const DrawList& list, const Viewport& viewport, ImageSize surface,
              const std::optional<Rect>& part = std::nullopt);
    // Draws aside from the window.
    Image Render(const DrawList& list, Vec2 viewSize, ImageSize size);

    void Preload(Texture::Backing& texture);
    // Once a frame: hands over as much of the preloaded textures as a frame can bear. False when none is left.
    bool ContinuePreloads();
    void Forget(Texture::Backing& texture);

private:
    void UploadMissing(const DrawList& list);
    void SetVertices(const DrawList& list);

    std::vector<Texture::Backing*> preloads_;
    std::vector<Vertex> vertices_;
    float pixelsPerUnit_ = 0;  // of the last list drawn
    bool isTrimDue_ = false;
};

}  // namespace gorvex
