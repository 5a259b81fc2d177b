/*
 * Plans an atlas job and, when it runs, packs the pictures into one sheet with a JSON index.
 * AddAtlas checks the sprites and records them in the job's key; MakeAtlas later loads each
 * distinct picture once and hands a Sheet to WriteAtlas. There each picture becomes a tile whose
 * kept box must be set before Pack places it, and Stamp and IndexEntry then rely on both box and
 * place. Sprites find their tile through pictureOfSprite, so several can share one.
 */
#include "image/atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "image/compact_png.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace gorvex::baker {
namespace {

constexpr int maxSide = 4096;
constexpr int gutter = 4;  // each picture's edge is repeated this far, so that filtering never reads a neighbour

// The place x, y is where the kept part's corner lands, inside the gutter. A kept width of 0 means
// that the box has not been chosen yet.
struct Tile {
    Image image;
    Box kept;  // the part of the image that goes on the sheet
    int x = 0, y = 0;
};

bool IsTrimmed(const Sprite& sprite) {
    return sprite.trim && sprite.slice.empty();
}

// One clear pixel stays on each side, to keep the outline smooth when the sprite is turned.
Box TrimmedBox(const Image& image) {
    const Box visible = image.VisibleBox();
    // Clamped to the image: in a width of 10, visible columns 3 to 6 keep 2 to 7, but columns 0 to
    // 3 keep 0 to 4.
    const int left = std::max(visible.x - 1, 0);
    const int top = std::max(visible.y - 1, 0);
    return {left, top, std::min(visible.x + visible.width + 1, image.width()) - left,
            std::min(visible.y + visible.height + 1, image.height()) - top};
}

// Tries a range of widths and keeps the smallest sheet.
Box Pack(std::vector<Tile>& tiles) {
    constexpr int widthStep = 64;
    Box best;
    // The packer wants at least as many nodes as the sheet is wide, or it rounds widths up; one
    // array for the widest sheet serves each pass.
    std::vector<stbrp_node> nodes(maxSide);
    for (int width = widthStep; width <= maxSide; width += widthStep) {
        std::vector<stbrp_rect> rects;
        for (const Tile& tile : tiles)
            rects.push_back({.w = tile.kept.width + 2 * gutter, .h = tile.kept.height + 2 * gutter});
        stbrp_context context;
        stbrp_init_target(&context, width, maxSide, nodes.data(), maxSide);
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;

        Box sheet;
        // The sheet shrinks to what is used, so it can be narrower than the width tried.
        for (const stbrp_rect& rect : rects) {
            sheet.width = std::max(sheet.width, rect.x + rect.w);
            sheet.height = std::max(sheet.height, rect.y + rect.h);
        }
        // On a tie the earlier sheet stays, the one found at the smaller width.
        if (best.width > 0 && sheet.width * sheet.height >= best.width * best.height) continue;
        best = sheet;
        // The packer gives the rects back in the order they went in, so index i still means tile
        // i.
        for (size_t i = 0; i < tiles.size(); ++i) {
            tiles[i].x = rects[i].x + gutter;
            tiles[i].y = rects[i].y + gutter;
        }
    }
    // An empty list of tiles ends here too.
    if (best.width == 0) throw std::runtime_error(fmt::format("the sprites do not fit {0}x{0} pixels", maxSide));
    return best;
}

void Stamp(const Tile& tile, Image& sheet) {
    Image part = tile.image.Cropped(tile.kept);
    part.Bleed();
    for (int y = -gutter; y < part.height() + gutter; ++y) {
        for (int x = -gutter; x < part.width() + gutter; ++x) {
            // Clamping repeats the edge: x from -4 to 0 reads column 0. Pack reserved this margin
            // around the tile, so the writes stay on the sheet and off the neighbours.
            sheet.at(tile.x + x, tile.y + y) =
                part.at(std::clamp(x, 0, part.width() - 1), std::clamp(y, 0, part.height() - 1));
        }
    }
}

std::string IndexEntry(const Sprite& sprite, const Tile& tile) {
    const Box& kept = tile.kept;
    std::string entry = fmt::format(R"(  {{"name": "{}", "rect": [{}, {}, {}, {}], "size": [{:g}, {:g}])", sprite.name,
                                    tile.x, tile.y, kept.width, kept.height, sprite.size.width, sprite.size.height);
    if (kept.width < tile.image.width() || kept.height < tile.image.height()) {
        // The trim is in the sprite's units, while "rect" is in pixels: 50 units over 100 pixels
        // give 0.5, so a box that starts at pixel 10 is written as 5.
        const double across = sprite.size.width / tile.image.width();
        const double down = sprite.size.height / tile.image.height();
        entry += fmt::format(R"(, "trim": [{:g}, {:g}, {:g}, {:g}])", kept.x * across, kept.y * down,
                             kept.width * across, kept.height * down);
    }
    if (!sprite.slice.empty()) entry += fmt::format(R"(, "slice": [{:g}])", fmt::join(sprite.slice, ", "));
    return entry + "}";
}

void MakeAtlas(const Bench& bench, const std::vector<Sprite>& sprites, const fs::path& sheetFile, int jpegQuality) {
    Sheet sheet{.sprites = sprites};
    // Trimming is part of the key because one picture used both trimmed and whole needs two tiles.
    std::map<std::pair<std::string, bool>, size_t> known;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto [entry, isNew] =
            known.try_emplace({sprites[i].picture->key.hex(), IsTrimmed(sprites[i])}, sheet.pictures.size());
        sheet.pictureOfSprite.push_back(entry->second);
        // Input i is the picture of sprite i, because AddAtlas adds one input for each sprite in
        // the same order.
        if (isNew) sheet.pictures.push_back(InputPicture(bench, i));
    }
    WriteAtlas(std::move(sheet), sheetFile, jpegQuality);
}

void Check(const Sprite& sprite) {
    // IndexEntry writes the name into JSON without escaping it.
    if (sprite.name.find_first_of("\"\\\n") != std::string::npos) throw std::runtime_error("bad name " + sprite.name);
    const std::vector<double>& slice = sprite.slice;
    if (slice.empty()) return;
    // Opposite borders may meet but not overlap: in a width of 40, 20 and 20 pass, 21 and 20 do
    // not.
    if (slice.size() != 4 || slice[0] + slice[2] > sprite.size.width || slice[1] + slice[3] > sprite.size.height) {
        throw std::runtime_error(sprite.name + ": a slice is four borders that fit the sprite");
    }
}

}  // namespace

void WriteAtlas(Sheet sheet, const fs::path& sheetFile, int jpegQuality) {
    std::vector<Tile> tiles;
    for (Image& picture : sheet.pictures) tiles.push_back({std::move(picture)});
    for (size_t i = 0; i < sheet.sprites.size(); ++i) {
        Tile& tile = tiles.at(sheet.pictureOfSprite[i]);
        // The first sprite that uses a tile settles its box. MakeAtlas keeps trimmed and whole
        // uses apart; a caller that fills a Sheet itself has to do the same.
        if (tile.kept.width > 0) continue;
        const Box whole{0, 0, tile.image.width(), tile.image.height()};
        tile.kept = IsTrimmed(sheet.sprites[i]) ? TrimmedBox(tile.image) : whole;
    }

    const Box extent = Pack(tiles);
    Image packed(extent.width, extent.height);
    for (const Tile& tile : tiles) Stamp(tile, packed);
    if (jpegQuality > 0) {
        WriteJpeg(sheetFile, packed, jpegQuality);
    } else if (sheet.isCompact) {
        WriteCompactPng(sheetFile, packed);
    } else {
        WritePng(sheetFile, packed);
    }

    std::vector<std::string> entries;
    for (size_t i = 0; i < sheet.sprites.size(); ++i) {
        entries.push_back(IndexEntry(sheet.sprites[i], tiles[sheet.pictureOfSprite[i]]));
    }
    WriteFile(fs::path(sheetFile).replace_extension(".json"),
              fmt::format("{{\"image\": \"{}\", \"pixels\": [{}, {}], \"sprites\": [\n{}\n]}}\n",
                          sheetFile.filename().string(), extent.width, extent.height, fmt::join(entries, ",\n")));
}

void AddAtlas(Plan& plan, const std::string& name, const std::vector<Sprite>& sprites, int jpegQuality) {
    const std::string stem = "atlases/" + name;
    const std::string sheetName = stem + (jpegQuality > 0 ? ".jpg" : ".png");
    Job job{
        .name = stem, .outputs = {stem + ".json", sheetName}, .key = plan.Code("image/atlas.cpp").With(jpegQuality)};
    std::set<std::string> names;
    for (const Sprite& sprite : sprites) {
        Check(sprite);
        if (!names.insert(sprite.name).second) throw std::runtime_error(stem + " has two sprites " + sprite.name);
        // Whatever IndexEntry takes from a sprite has to be in the key, so that a change to it
        // makes a different job.
        job.key = job.key.With(fmt::format("{} {} {} {} {}", sprite.name, sprite.size.width, sprite.size.height,
                                           sprite.trim, fmt::join(sprite.slice, ",")));
        job.inputs.push_back(sprite.picture);
    }
    job.make = [=](const Bench& bench) { MakeAtlas(bench, sprites, bench.folder / sheetName, jpegQuality); };
    plan.Add(std::move(job));
}

}  // namespace gorvex::baker
