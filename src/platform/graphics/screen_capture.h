// Pictures of the screen as it stands at the call, with or without a window.
#pragma once

#include <filesystem>

#include "platform/graphics/image.h"

namespace gorvex::ScreenCapture {

// At the size of the logical screen times the scale.
Image Take(float scale = 1);
// As a PNG. Raises when the file cannot be written.
void Save(const std::filesystem::path& path, float scale = 1);

}  // namespace gorvex::ScreenCapture
