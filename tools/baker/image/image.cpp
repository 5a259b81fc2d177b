/*
 * Does the pixel work of Image and connects it to cairo and librsvg. Image holds straight alpha
 * and cairo premultiplied alpha, so Paint converts on the way out of a canvas and DrawImage on the
 * way in; Resized and RenderSvg are both built on Paint. A trip through a canvas wipes the colour
 * of clear pixels, so Bleed has to come after any resizing.
 */
#include "image/image.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace gorvex::baker {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface MakeSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Cairo accepts a size of 0, so that is tested apart. For other failures it returns a surface
    // that carries an error status, not null.
    if (width <= 0 || height <= 0 || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("no picture can be " + std::to_string(width) + "x" + std::to_string(height));
    }
    return surface;
}

uint32_t* RowOf(const Surface& surface, int y) {
    const ptrdiff_t stride = cairo_image_surface_get_stride(surface.get());
    // The stride counts bytes, so it is added before the cast to 32-bit pixels.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()) + y * stride);
}

Pixel Straight(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // covers a channel that is larger than its alpha.
        return static_cast<uint8_t>(std::min(255U, ((argb >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

uint32_t Premultiplied(Pixel pixel) {
    // The reverse of Straight: 128 at alpha 128 gives 16511 / 255 = 64. For 255 the result is
    // alpha itself.
    const auto channel = [&](uint32_t value) { return (value * pixel.a + 127) / 255; };
    return channel(255) << 24 | channel(pixel.r) << 16 | channel(pixel.g) << 8 | channel(pixel.b);
}

[[noreturn]] void Throw(GError* error) {
    // The text is copied first, because clearing the error frees it.
    const std::string message = error ? error->message : "cannot render the SVG";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

}  // namespace

Box Image::VisibleBox() const {
    // These starting values lose to the first visible pixel, and a right edge still at -1 means
    // that there was none.
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
}

Image Image::Cropped(Box box) const {
    Image part(box.width, box.height);
    // The box must lie inside the image; nothing here checks it.
    for (int y = 0; y < box.height; ++y) std::copy_n(&at(box.x, box.y + y), box.width, &part.at(0, y));
    return part;
}

Image Image::Resized(int width, int height) const {
    return Paint(width, height, [&](cairo_t* canvas) { DrawImage(canvas, *this, {0, 0, width, height}); });
}

void Image::Bleed() {
    constexpr int reach = 2;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y).a != 0) continue;
            Pixel strongest;
            for (int v = std::max(0, y - reach); v <= std::min(height_ - 1, y + reach); ++v) {
                for (int u = std::max(0, x - reach); u <= std::min(width_ - 1, x + reach); ++u) {
                    // Filling in place is sound because a filled pixel keeps alpha 0 and so can
                    // never be the strongest for a later one. With no visible pixel within reach,
                    // the colour becomes black.
                    if (at(u, v).a > strongest.a) strongest = at(u, v);
                }
            }
            at(x, y) = {strongest.r, strongest.g, strongest.b, 0};
        }
    }
}

Image Paint(int width, int height, const std::function<void(cairo_t*)>& draw) {
    const Surface surface = MakeSurface(width, height);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()), cairo_destroy);
    draw(canvas.get());
    // Cairo keeps its first error, so one test after drawing covers all the calls in `draw`.
    if (const cairo_status_t status = cairo_status(canvas.get()); status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
    // Pending drawing must reach the memory before the rows are read.
    cairo_surface_flush(surface.get());

    Image image(width, height);
    for (int y = 0; y < height; ++y)
        std::transform(RowOf(surface, y), RowOf(surface, y) + width, &image.at(0, y), Straight);
    return image;
}

void DrawImage(cairo_t* canvas, const Image& image, Box box) {
    const Surface surface = MakeSurface(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::transform(&image.at(0, y), &image.at(0, y) + image.width(), RowOf(surface, y), Premultiplied);
    }
    // Tells cairo that the pixels were written behind its back.
    cairo_surface_mark_dirty(surface.get());

    cairo_save(canvas);
    // From here one unit is one pixel of the image, so the rectangle below covers exactly the box.
    cairo_translate(canvas, box.x, box.y);
    cairo_scale(canvas, 1.0 * box.width / image.width(), 1.0 * box.height / image.height());
    cairo_set_source_surface(canvas, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(canvas), CAIRO_FILTER_GOOD);
    // Filtering at the border repeats the edge pixels; without this it would mix in clear ones and
    // fade the edge.
    cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
    cairo_rectangle(canvas, 0, 0, image.width(), image.height());
    cairo_fill(canvas);
    cairo_restore(canvas);
}

Image RenderSvg(const std::string& document, int width, int height) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle) Throw(error);

    RsvgRectangle viewport{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &viewport.width, &viewport.height)) {
        throw std::runtime_error("the SVG has no width and height");
    }
    return Paint(width, height, [&](cairo_t* canvas) {
        // An SVG 200 wide drawn at 400 pixels is scaled by 2. The two directions are independent,
        // so proportions can change.
        cairo_scale(canvas, width / viewport.width, height / viewport.height);
        if (!rsvg_handle_render_document(handle.get(), canvas, &viewport, &error)) Throw(error);
    });
}

}  // namespace gorvex::baker
