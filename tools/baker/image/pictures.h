// Jobs for pictures. Each picture is cached on its own and then goes into a texture, a bundle or an atlas.
#pragma once

#include "core/plan.h"
#include "image/image.h"

namespace gorvex::baker {

constexpr double pixelsPerUnit = 2;

// In design units.
struct Size {
    double width = 0, height = 0;
};

// A picture that code draws. The key must cover all that `draw` depends on, its code included (Plan::Code).
JobRef AddPicture(Plan& plan, const std::string& name, const Key& key, std::function<Image()> draw);

// A picture of an SVG document (svg::Studio::Document), which is its own key.
JobRef AddSvgPicture(Plan& plan, const std::string& name, const std::string& document, Size size,
                     double density = pixelsPerUnit);

// The result of the picture job that is input number `index` of the running job.
Image InputPicture(const Bench& bench, size_t index);

struct PictureFile {
    std::string name;  // its ending, ".png" or ".jpg", chooses the format
    JobRef picture;
    int quality = 88;  // of a JPEG
};

// Makes textures/<file.name>.
void AddTexture(Plan& plan, const PictureFile& file);

// Makes bundles/<name>.zip.
void AddBundle(Plan& plan, const std::string& name, const std::vector<PictureFile>& entries);

}  // namespace gorvex::baker
