// Draws a frame into memory, by the same rules as the window does. Runs without a window take their pictures here.
#pragma once

#include "platform/graphics/draw_list.h"
#include "platform/graphics/image.h"

namespace gorvex {

// viewSize is the part of the world around the origin that fills the picture.
Image Rasterise(const DrawList& list, Vec2 viewSize, ImageSize size);

}  // namespace gorvex
