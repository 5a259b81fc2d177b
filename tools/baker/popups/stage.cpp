/*
 * Turns each layer's picture into two cairo patterns, full and halved, and draws them in given
 * poses onto a stage. LoadProps builds the props, and PaintStage supplies a canvas that is
 * measured in units from its middle. Draw, Flash and Glint differ in how they paint but share
 * InPlace, which applies the pose, picks the copy and puts the canvas back as it was.
 */
#include "popups/stage.h"

#include <cmath>
#include <numbers>

namespace gorvex::baker::popups {
namespace {

constexpr double smallest = 0.01;  // a layer that is smaller or fainter is left out

}  // namespace

Prop::Prop(const Image& image, Size size)
    : size_(size),
      density_(image.width() / size.width),
      full_(MakePattern(image, size, 1)),
      half_(MakePattern(image, size, 2)) {}

Prop::Pattern Prop::MakePattern(const Image& image, Size size, int divisor) {
    const Box box{0, 0, image.width() / divisor, image.height() / divisor};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
    cairo_t* canvas = cairo_create(surface);
    DrawImage(canvas, image, box);
    cairo_destroy(canvas);
    // The pattern holds its own reference to the surface, so the surface can be let go here.
    const Pattern pattern(cairo_pattern_create_for_surface(surface), cairo_pattern_destroy);
    cairo_surface_destroy(surface);

    // A pattern's matrix leads from units to pixels, not back. For 400 pixels over 200 units, x =
    // -100 falls on pixel 0 and x = 100 on pixel 400, which puts the origin in the layer's middle.
    // The halved copy covers the same units.
    cairo_matrix_t toPixels;
    cairo_matrix_init(&toPixels, box.width / size.width, 0, 0, box.height / size.height, box.width / 2.0,
                      box.height / 2.0);
    cairo_pattern_set_matrix(pattern.get(), &toPixels);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_BILINEAR);
    return pattern;
}

void Prop::InPlace(cairo_t* canvas, const Pose& pose, const std::function<void(cairo_pattern_t*)>& paint) const {
    const double across = pose.scale * pose.stretchX;
    const double down = pose.scale * pose.stretchY;
    // Poses do reach a scale of 0, and cairo would put the canvas into an error state over a
    // matrix that cannot be inverted. The sizes are compared without sign, as a flipped title has
    // a negative stretch.
    if (pose.alpha < smallest || std::abs(across) < smallest || std::abs(down) < smallest) return;
    cairo_save(canvas);
    cairo_translate(canvas, pose.x, pose.y);
    cairo_scale(canvas, across, down);
    cairo_rotate(canvas, pose.turn * std::numbers::pi / 180);

    // Measures the pixels per unit along the layer's x axis, with the stage's density included. A
    // layer of 2 pixels per unit uses its halved copy below 0.96, since bilinear sampling would
    // skip pixels when shrinking much further.
    double unitX = 1, unitY = 0;
    cairo_user_to_device_distance(canvas, &unitX, &unitY);
    paint((std::hypot(unitX, unitY) < density_ * 0.48 ? half_ : full_).get());
    cairo_restore(canvas);
}

void Prop::Draw(cairo_t* canvas, const Pose& pose) const {
    InPlace(canvas, pose, [&](cairo_pattern_t* picture) {
        cairo_set_source(canvas, picture);
        cairo_paint_with_alpha(canvas, pose.alpha);
    });
}

void Prop::Flash(cairo_t* canvas, const Pose& pose, double strength) const {
    if (strength < smallest) return;
    InPlace(canvas, pose, [&](cairo_pattern_t* picture) {
        cairo_set_operator(canvas, CAIRO_OPERATOR_ADD);
        cairo_set_source(canvas, picture);
        cairo_paint_with_alpha(canvas, strength * pose.alpha);
    });
}

void Prop::Glint(cairo_t* canvas, const Pose& pose, double progress) const {
    if (progress <= 0) return;
    InPlace(canvas, pose, [&](cairo_pattern_t* picture) {
        constexpr double reach = 46;
        const double middle = (progress - 0.5) * size_.width;
        // The gradient's line is slanted, so the streak leans too. It is clear at both ends and
        // beyond them, and the clip below merely spares the work far from it.
        const Pattern streak(cairo_pattern_create_linear(middle - reach, -reach / 2, middle + reach, reach / 2),
                             cairo_pattern_destroy);
        cairo_pattern_add_color_stop_rgba(streak.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(streak.get(), 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(streak.get(), 1, 1, 1, 1, 0);
        // The layer is added to itself, so its gold flares while its dark outline stays.
        cairo_rectangle(canvas, middle - 3 * reach, -size_.height / 2, 6 * reach, size_.height);
        cairo_clip(canvas);
        cairo_set_operator(canvas, CAIRO_OPERATOR_ADD);
        cairo_set_source(canvas, picture);
        cairo_mask(canvas, streak.get());
    });
}

Props LoadProps(const Bench& bench, const Layers& layers) {
    Props props;
    // The size is read before the insertion, so it counts 0, 1, 2 and matches the order in which
    // AtlasJob lists the inputs.
    for (const auto& [name, sprite] : layers) props.try_emplace(name, InputPicture(bench, props.size()), sprite.size);
    return props;
}

Image PaintStage(Size size, double density, const std::function<void(cairo_t*)>& draw) {
    const int width = static_cast<int>(std::lround(size.width * density));
    const int height = static_cast<int>(std::lround(size.height * density));
    return Paint(width, height, [&](cairo_t* canvas) {
        cairo_translate(canvas, width / 2.0, height / 2.0);
        // Scaled by the rounded pixel counts, not by the density, so that the stage fills the
        // picture exactly: 333 units at 0.54 become 180 pixels.
        cairo_scale(canvas, width / size.width, height / size.height);
        draw(canvas);
    });
}

}  // namespace gorvex::baker::popups
