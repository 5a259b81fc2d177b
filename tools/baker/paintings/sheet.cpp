/*
 * Packs a set's pictures onto one large sheet and plans the job that writes it in two sizes.
 * Arrange chooses the places, and both the index and the assembled pixels follow that one layout,
 * so they agree. The layout is settled while planning, from sizes alone; the pixels are read only
 * when the job runs.
 */
#include "paintings/sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace gorvex::baker::paint {
namespace {

// Each picture's edge is repeated around it, so that filtering never reaches a neighbour, even on the small sheet.
constexpr int gutter = 8;
// Fits four uprights exactly, 4 * (720 + 16) = 2944, or three wide pictures, 3 * (960 + 16) =
// 2928. It should stay divisible by the reduction.
constexpr int shelfWidth = 2944;
// Leaves 8 / 4 = 2 pixels of gutter on the small sheet.
constexpr int reduction = 4;
constexpr int fullQuality = 86;
constexpr int smallQuality = 84;

// Places are in the order of the pictures given, not of the shelves, and leave out the gutter.
struct Layout {
    std::vector<Box> places;
    int height = 0;
};

// Shelves, the tall pictures first.
Layout Arrange(const std::vector<SheetPicture>& pictures) {
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // The index settles ties, since this sort does not keep equal elements in order and the layout
    // must come out the same each time.
    std::ranges::sort(order, {}, [&](std::size_t i) { return std::pair(-pictures[i].height, i); });
    Layout layout{.places = std::vector<Box>(pictures.size())};
    int left = 0;
    int top = 0;
    for (const std::size_t i : order) {
        if (left + pictures[i].width + 2 * gutter > shelfWidth) {
            left = 0;
            // The height so far is the bottom of the current shelf. After four uprights, a fifth
            // starts at 960 + 16 = 976.
            top = layout.height;
        }
        layout.places[i] = {left + gutter, top + gutter, pictures[i].width, pictures[i].height};
        left += pictures[i].width + 2 * gutter;
        layout.height = std::max(layout.height, top + pictures[i].height + 2 * gutter);
    }
    return layout;
}

Image Assemble(const Bench& bench, const Layout& layout) {
    Image sheet(shelfWidth, layout.height);
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const Image picture = InputPicture(bench, i);
        const Box place = layout.places[i];
        for (int y = -gutter; y < place.height + gutter; ++y) {
            for (int x = -gutter; x < place.width + gutter; ++x) {
                // Clamping makes positions in the gutter read the nearest edge pixel: x = -8 takes
                // column 0.
                sheet.at(place.x + x, place.y + y) =
                    picture.at(std::clamp(x, 0, place.width - 1), std::clamp(y, 0, place.height - 1));
            }
        }
    }
    return sheet;
}

// Rectangles are in pixels of the small sheet, sizes in stage units. A wide picture placed first
// lies at 8, 8 and gets the rectangle 2, 2, 240, 180 and a size of 400 by 300. The divisions are
// whole, so places should be multiples of 4.
std::string AtlasIndex(const std::string& set, const std::vector<SheetPicture>& pictures, const Layout& layout) {
    std::vector<std::string> sprites;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Box place = layout.places[i];
        sprites.push_back(fmt::format(R"({{"name": "{}", "rect": [{}, {}, {}, {}], "size": [{}, {}]}})",
                                      pictures[i].sprite, place.x / reduction, place.y / reduction,
                                      place.width / reduction, place.height / reduction, place.width / pixelsPerUnit,
                                      place.height / pixelsPerUnit));
    }
    return fmt::format("{{\"image\": \"{}.jpg\", \"pixels\": [{}, {}], \"sprites\": [\n{}\n]}}\n", set,
                       shelfWidth / reduction, layout.height / reduction, fmt::join(sprites, ",\n"));
}

}  // namespace

void AddSheet(Plan& plan, const std::string& set, const std::vector<SheetPicture>& pictures,
              const std::vector<PictureFile>& captions) {
    const Layout layout = Arrange(pictures);
    const std::string index = AtlasIndex(set, pictures, layout);
    const std::string bundle = "bundles/" + set + ".zip";
    const std::string atlas = "atlases/Collection/" + set;
    Job job{.name = "paintings/" + set + "/sheet",
            .outputs = {bundle, atlas + ".json", atlas + ".jpg"},
            .key = plan.Code("paintings/sheet.cpp").With(index)};
    // Pictures go in before captions, because the job finds its inputs by position: caption i is
    // input number `layout.places.size() + i`.
    for (const SheetPicture& picture : pictures) {
        job.inputs.push_back(picture.picture);
    }
    for (const PictureFile& caption : captions) {
        job.inputs.push_back(caption.picture);
        // Caption names are not in the index, so they join the key separately; they name entries
        // in the zip.
        job.key = job.key.With(caption.name);
    }
    // Captures by value, as the job outlives this call and its arguments.
    job.make = [=](const Bench& bench) {
        const Image sheet = Assemble(bench, layout);
        WriteFile(bench.folder / (atlas + ".json"), index);
        WriteJpeg(bench.folder / (atlas + ".jpg"), sheet.Resized(sheet.width() / reduction, sheet.height() / reduction),
                  smallQuality);
        // The full sheet and the captions are written to scratch because they are delivered only
        // inside the zip.
        std::vector<ZipEntry> entries{{set + ".jpg", bench.scratch / "sheet.jpg"}};
        WriteJpeg(entries[0].file, sheet, fullQuality);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            entries.push_back({captions[i].name, bench.scratch / captions[i].name});
            WritePng(entries.back().file, InputPicture(bench, layout.places.size() + i));
        }
        WriteZip(bench.folder / bundle, entries);
    };
    plan.Add(std::move(job));
}

}  // namespace gorvex::baker::paint
