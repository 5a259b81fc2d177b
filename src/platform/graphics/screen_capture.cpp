/*
 * Draws the current world into a new list and turns that into an image, through the window's
 * renderer if there is one and the rasteriser otherwise.
 */
#include "platform/graphics/screen_capture.h"

#include "platform/core/files.h"
#include "platform/graphics/gl_renderer.h"
#include "platform/graphics/rasteriser.h"
#include "platform/scene/world.h"

namespace gorvex::ScreenCapture {

Image Take(float scale) {
    World& world = World::current();
    DrawList list;
    // A scale of 2 doubles the pixels to a unit along with the picture's sides.
    list.pixelsPerUnit = scale / world.unitsPerPixel();
    world.Draw(list);

    const glm::ivec2 pixels = glm::round(world.screenSize() * scale);
    const ImageSize size{pixels.x, pixels.y};
    GlRenderer* window = GlRenderer::current();
    return window ? window->Render(list, world.viewSize(), size) : Rasterise(list, world.viewSize(), size);
}

void Save(const std::filesystem::path& path, float scale) {
    Files::Write(path, Take(scale).EncodePng());
}

}  // namespace gorvex::ScreenCapture
