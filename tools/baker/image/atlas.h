// Packs pictures into one sheet and writes the index that the game reads.
#pragma once

#include "image/pictures.h"

namespace gorvex::baker {

struct Sprite {
    std::string name;
    JobRef picture;  // covers `size`, at any resolution; equal pictures share their place on the sheet
    Size size;
    std::vector<double> slice;  // left, top, right, bottom; empty for a plain sprite
    bool trim = true;           // leave clear margins off the sheet; sliced sprites are never trimmed
};

// Makes atlases/<name>.json and the sheet beside it: a PNG, or a JPEG when a quality is given.
void AddAtlas(Plan& plan, const std::string& name, const std::vector<Sprite>& sprites, int jpegQuality = 0);

// For a job that draws its pictures itself; its sprites then need no `picture`.
struct Sheet {
    std::vector<Sprite> sprites;
    std::vector<Image> pictures;
    std::vector<size_t> pictureOfSprite;
    bool isCompact = false;  // see compact_png.h
};

// Writes the sheet, and the index beside it.
void WriteAtlas(Sheet sheet, const fs::path& sheetFile, int jpegQuality = 0);

}  // namespace gorvex::baker
