// A picture that can be drawn. It is decoded and handed to the renderer when first needed, so a run without a
// window pays for neither. Its pixels never change.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/image.h"

namespace gorvex {

class Texture {
public:
    struct Backing;

    // A picture drawn at a density of drawnDensity texels a unit is reduced on loading to what the window shows of it,
    // and read again should the window come to show more. Zero keeps every texel.
    static TexturePtr FromFile(const std::filesystem::path& path, float pixelsPerUnit = 2, float drawnDensity = 0);
    // A backdrop, drawn at one size: it is reduced to the density at which it is drawn, and read again should it be
    // drawn larger.
    static TexturePtr BackdropFromFile(const std::filesystem::path& path);
    static TexturePtr FromImage(Image image, float pixelsPerUnit = 1);
    // Raises as Image::Measure does.
    static TexturePtr FromEncoded(std::vector<uint8_t> encoded, float pixelsPerUnit = 2, ImageLimits limits = {});

    Texture(std::unique_ptr<Backing> backing, ImageSize pixels, float pixelsPerUnit);
    ~Texture();

    ImageSize pixels() const { return pixels_; }
    Vec2 size() const { return Vec2{pixels_.width, pixels_.height} / pixelsPerUnit_; }

    // Gets a large picture ready in the background; once isReady, drawing it stalls no frame.
    // Without a window it is ready at once.
    void Preload();
    bool isReady() const;
    // Lets go of the window's copy of a picture that is not shown for a while; the next drawing or preload reads it
    // again. One that cannot be read again keeps its copy, as does every picture without a window.
    void Unload();
    // A picture drawn larger than its size, up to this many times, keeps the texels for that. One that says nothing
    // of its scale when made keeps every texel until this is known.
    void DrawnUpTo(float scale);
    // This picture stands in for another with the same sprites and is drawn as that one would be. It cannot be read
    // again, so it keeps what it was first reduced to.
    void DrawnAs(const Texture& shipped);

    Backing& backing() { return *backing_; }

private:
    std::unique_ptr<Backing> backing_;
    ImageSize pixels_;
    float pixelsPerUnit_;
};

}  // namespace gorvex
