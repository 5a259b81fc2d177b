/*
 * Paints a draw list into an image on the CPU. Rasterise walks the batches in list order, because
 * Fill blends each triangle over what earlier ones left in the target. Corners become pixel
 * positions with premultiplied tints, Slope turns their values into linear functions of position,
 * and Fill samples one copy of the texture at each pixel centre. Colours stay premultiplied from
 * loading to storing, so one formula serves every blend.
 */
#include "platform/graphics/rasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "platform/graphics/texture_backing.h"
#include "platform/graphics/viewport.h"

namespace gorvex {
namespace {

// Red, green, blue and alpha from 0 to 255, premultiplied, worked on together.
using Rgba = float __attribute__((ext_vector_type(4)));
using RgbaInts = int __attribute__((ext_vector_type(4)));
using RgbaBytes = uint8_t __attribute__((ext_vector_type(4)));

constexpr float full = 255;

Rgba Load(const void* pixel) {
    RgbaBytes bytes;
    std::memcpy(&bytes, pixel, sizeof bytes);
    return __builtin_convertvector(bytes, Rgba);
}

void Store(Rgba color, uint8_t* pixel) {
    // Adding light can pass the top: 200 over 100 gives 300, which is held at 255 because a byte
    // could not take it. The half makes the cut to integers round to nearest.
    const Rgba rounded = __builtin_elementwise_min(color + 0.5f, Rgba(full));
    const RgbaBytes bytes = __builtin_convertvector(__builtin_convertvector(rounded, RgbaInts), RgbaBytes);
    std::memcpy(pixel, &bytes, sizeof bytes);
}

Rgba Mix(Rgba from, Rgba to, float share) {
    return from + (to - from) * share;
}

Rgba Sample(const Image& image, Vec2 uv) {
    const Vec2 size{image.width, image.height};
    // Texel centres lie at halves, so u = 0.5 across 4 texels gives 1.5, an even mix of texels 1
    // and 2. Clamping repeats the border texels outside the picture.
    const Vec2 at = glm::clamp(uv * size - 0.5f, Vec2{0, 0}, size - 1.f);
    const glm::ivec2 low = at, high = glm::min(low + 1, glm::ivec2{image.width - 1, image.height - 1});
    const Vec2 share = at - Vec2(low);
    const auto row = [&](int y) { return Mix(Load(image.pixel(low.x, y)), Load(image.pixel(high.x, y)), share.x); };
    return Mix(row(low.y), row(high.y), share.y);
}

struct Corner {
    Vec2 at;  // in pixels
    Vec2 uv;
    Rgba tint;  // from 0 to 1
};
using Triangle = std::array<Corner, 3>;

Corner MakeCorner(const Vertex& vertex, const Viewport& viewport) {
    Rgba tint = Load(&vertex.rgba) / full;
    tint.rgb *= tint.a;
    return {viewport.ToPixels(vertex.position), vertex.uv, tint};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// A value that changes evenly across a triangle.
template <class T>
struct Slope {
    // Solves for the two rates by Cramer's rule, so the corners must span an area. Corners (0,0),
    // (4,0), (0,2) with values 0, 8, 6 give perX 2 and perY 3.
    Slope(const Triangle& corners, T Corner::* value) : origin(corners[0].at), first(corners[0].*value) {
        const Vec2 a = corners[1].at - origin, b = corners[2].at - origin;
        const T alongA = corners[1].*value - first, alongB = corners[2].*value - first;
        perX = (alongA * b.y - alongB * a.y) / Cross(a, b);
        perY = (alongB * a.x - alongA * b.x) / Cross(a, b);
    }

    T At(Vec2 point) const { return first + perX * (point.x - origin.x) + perY * (point.y - origin.y); }

    Vec2 origin;
    T first;
    T perX;
    T perY;
};

// The rates are constant over a triangle, so one copy serves all of it. Five texels a pixel give
// 2.32 - 0.8, rounded to copy 2; an enlarged picture counts as one texel and ends at copy 0.
const Image& ChooseCopy(const Texels& texels, const Slope<Vec2>& uv) {
    const Vec2 size{texels.front().width, texels.front().height};
    const float texelsPerPixel = std::max({glm::length(uv.perX * size), glm::length(uv.perY * size), 1.f});
    const float copy = std::round(std::log2(texelsPerPixel) + reductionBias);
    return texels[static_cast<size_t>(std::clamp(copy, 0.f, static_cast<float>(texels.size() - 1)))];
}

// Needs an edge with height. Fill asks only for row centres from the upper end to just before the
// lower one, so flat edges are never divided by.
float EdgeX(Vec2 upper, Vec2 lower, float y) {
    return upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
}

// A pixel belongs to the side on which its centre lies, so triangles that share an edge leave no seam.
int FirstPixelFrom(float edge, float lowest, float highest) {
    // Serves as both the start and the excluded end of a span: an edge at 2.6 gives 3, so one
    // neighbour stops after pixel 2 and the other begins at 3.
    return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), lowest, highest));
}

void Fill(Image& target, Triangle corners, const Texels* texels, Blend blend, const Rect& area) {
    std::ranges::sort(corners, {}, [](const Corner& corner) { return corner.at.y; });
    const Vec2 top = corners[0].at, middle = corners[1].at, bottom = corners[2].at;
    // Turns away flat triangles and corners that are not finite before Slope divides by this
    // value.
    if (!std::isnormal(Cross(middle - top, bottom - top))) return;

    const Slope uv(corners, &Corner::uv);
    const Slope tint(corners, &Corner::tint);
    const Image* texture = texels ? &ChooseCopy(*texels, uv) : nullptr;
    // With Alpha, a colour of alpha 255 leaves nothing of the pixel below; otherwise the factor is
    // 0 and the colour is added to the whole of it.
    const float covering = blend == Blend::Alpha ? 1 / full : 0;

    const int endY = FirstPixelFrom(bottom.y, area.min.y, area.max.y);
    for (int y = FirstPixelFrom(top.y, area.min.y, area.max.y); y < endY; ++y) {
        const float centreY = static_cast<float>(y) + 0.5f;
        const float longSide = EdgeX(top, bottom, centreY);
        // The short side bends at the middle corner. It may lie left or right of the long one,
        // hence the min and max below.
        const float shortSide = centreY < middle.y ? EdgeX(top, middle, centreY) : EdgeX(middle, bottom, centreY);
        const int endX = FirstPixelFrom(std::max(longSide, shortSide), area.min.x, area.max.x);
        for (int x = FirstPixelFrom(std::min(longSide, shortSide), area.min.x, area.max.x); x < endX; ++x) {
            const Vec2 centre{static_cast<float>(x) + 0.5f, centreY};
            const Rgba color = tint.At(centre) * (texture ? Sample(*texture, uv.At(centre)) : Rgba(full));
            uint8_t* pixel = target.pixel(x, y);
            Store(color + Load(pixel) * (1 - color.a * covering), pixel);
        }
    }
}

}  // namespace

Image Rasterise(const DrawList& list, Vec2 viewSize, ImageSize size) {
    Image target = Image::Blank(size.width, size.height);
    // Both ways of blending keep an alpha of 255 at 255, so the finished picture is opaque.
    for (size_t alpha = 3; alpha < target.rgba.size(); alpha += Image::channels) target.rgba[alpha] = 255;

    const Viewport viewport{viewSize, {.max = {size.width, size.height}}};
    for (const DrawList::Batch& batch : list.batches()) {
        const Texels* texels = batch.texture ? &batch.texture->backing().Decoded() : nullptr;
        const Rect area = batch.clip ? viewport.Scissor(*batch.clip) : viewport.pixels;
        const auto corner = [&](int i) { return MakeCorner(list.vertices()[list.indices()[i]], viewport); };
        for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            Fill(target, {corner(i), corner(i + 1), corner(i + 2)}, texels, batch.blend, area);
        }
    }
    return target;
}

}  // namespace gorvex
