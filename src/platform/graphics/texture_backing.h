// What stands behind a texture. Only the renderers look here.
#pragma once

#include <functional>
#include <future>

#include "platform/graphics/texels.h"
#include "platform/graphics/texture.h"

namespace gorvex {

struct Texture::Backing {
    // Starts decoding on another thread, unless that has been done.
    void DecodeInBackground();
    bool isDecoding() const;
    // Waits for the decoding, or does it. A picture that turns out damaged is logged and stays clear.
    const Texels& Decoded();

    std::function<Image()> source;  // used once
    std::future<Texels> decoding;
    Texels texels;  // dropped once the window has them

    // The window's copy.
    unsigned name = 0;
    size_t uploadedCopies = 0;
    int uploadedRows = 0;  // of the next copy
    bool isUploaded = false;
};

}  // namespace gorvex
