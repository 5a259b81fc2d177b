// What stands behind a texture. Only the renderers look here.
#pragma once

#include <functional>
#include <future>

#include "platform/graphics/texels.h"
#include "platform/graphics/texture.h"

namespace gorvex {

// What a renderer asks of a decoding.
struct TexelsWanted {
    float pixelsPerUnit = 0;  // of the window that shows the picture; none keeps every texel
    bool withHalves = true;
};

struct Texture::Backing {
    // Starts decoding on another thread, unless that has been done.
    void DecodeInBackground(TexelsWanted wanted = {});
    bool isDecoding() const;
    // Waits for the decoding, or does it. A picture that turns out damaged is logged and stays clear.
    const Texels& Decoded(TexelsWanted wanted = {});
    // Lets go of the texels and the window's copy, so that the next use decodes the picture again.
    void Restart();

    // Gives the picture reduced by a share of each side, or whole for 1. Used once.
    std::function<Image(float share)> source;
    // What the source was, for pictures that are cheap to read again.
    std::function<Image(float share)> reload;
    float density = 0;         // texels a unit as drawn, where the picture may be reduced
    float largestScale = 1;    // the most times its size that it is drawn; 0 keeps every texel until told
    bool fitsDrawing = false;  // the density is taken from the drawing
    float reducedFor = 0;  // the pixels a unit of the largest drawing that the texels were reduced for; 0 when whole
    std::future<Texels> decoding;
    Texels texels;  // dropped once the window has them

    // The window's copy.
    unsigned name = 0;
    size_t uploadedCopies = 0;
    int uploadedRows = 0;  // of the next copy
    bool isUploaded = false;
    ImageSize uploadedSize;  // of the whole copy
    bool hasHalves = false;  // made once the picture is drawn small
};

}  // namespace gorvex
