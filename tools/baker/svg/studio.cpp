/*
 * Turns a drawing into a complete SVG document and hands it to the plan as a picture job.
 * MakeSprite calls Picture, which calls Document, so a drawing is expanded and checked before its
 * job is added.
 */
#include "svg/studio.h"

#include <fmt/core.h>

namespace gorvex::baker::svg {

std::string Studio::Document(const Drawing& drawing) const {
    const auto [width, height] = drawing.size;
    if (width <= 0 || height <= 0) throw std::runtime_error("it needs a width and a height");
    // Expansion must come before DefinitionsFor, because it brings in new references to
    // definitions.
    const Markup body = library_.Expand(drawing.markup);
    // The view box puts the origin in the middle: 124 by 174 starts at -62, -87.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
        R"(width="{0:g}" height="{1:g}" viewBox="{2:g} {3:g} {0:g} {1:g}" )"
        R"(stroke-linecap="round" stroke-linejoin="round" text-rendering="geometricPrecision"><defs>{4}</defs>{5}</svg>)",
        width, height, -width / 2, -height / 2, library_.DefinitionsFor(body), body);
}

JobRef Studio::Picture(const std::string& name, const Drawing& drawing, double density) const {
    try {
        return AddSvgPicture(plan_, name, Document(drawing), drawing.size, density);
    } catch (const std::exception& error) {
        // Errors from below do not know the picture, so its name is added here.
        throw std::runtime_error(name + ": " + error.what());
    }
}

Sprite Studio::MakeSprite(const std::string& name, const Drawing& drawing, double density) const {
    return {.name = name, .picture = Picture(name, drawing, density), .size = drawing.size};
}

}  // namespace gorvex::baker::svg
