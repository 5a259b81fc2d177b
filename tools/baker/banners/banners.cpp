// The in-house banners: each SVG of assets/banners/, drawn around its origin, becomes a bundle of one picture.
#include "svg/studio.h"

namespace gorvex::baker {
namespace {

void PlanBanners(Plan& plan) {
    const svg::Studio studio(plan);
    for (const fs::path& file : ListFiles(plan.sources() / "banners", ".svg")) {
        const std::string name = "banner_" + file.stem().string();
        const svg::Source source = svg::ReadSource(file);
        const Size size{source.attributes.Number("width"), source.attributes.Number("height")};
        AddBundle(plan, name, {{.name = name + ".png", .picture = studio.Picture(name, {size, source.content})}});
    }
}

const Concern banners("banners", PlanBanners);

}  // namespace
}  // namespace gorvex::baker
