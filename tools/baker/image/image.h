// A picture in memory, and the ways in and out of it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/files.h"

namespace gorvex::baker {

// Straight alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // The smallest box around all that is visible; one pixel when nothing is.
    Box VisibleBox() const;
    Image Cropped(Box box) const;
    Image Resized(int width, int height) const;

    // Gives clear pixels the colour of their visible neighbours, so that filtering draws no dark fringe.
    void Bleed();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// The picture that `draw` leaves on a clear canvas.
Image Paint(int width, int height, const std::function<void(cairo_t*)>& draw);

// Draws a picture onto a canvas, stretched over the box.
void DrawImage(cairo_t* canvas, const Image& image, Box box);

// Renders a whole SVG document, stretched to this many pixels.
Image RenderSvg(const std::string& document, int width, int height);

Image ReadPng(const fs::path& file);
void WritePng(const fs::path& file, const Image& image);
void WriteJpeg(const fs::path& file, const Image& image, int quality = 88);

}  // namespace gorvex::baker
