// A set's pictures on one sheet: in full for its bundle, and small for the atlas that ships with the game.
#pragma once

#include "image/pictures.h"

namespace gorvex::baker::paint {

struct SheetPicture {
    std::string sprite;
    JobRef picture;
    int width = 0;
    int height = 0;
};

// Makes bundles/<set>.zip, with the captions in it, and atlases/Collection/<set>.json with its picture.
void AddSheet(Plan& plan, const std::string& set, const std::vector<SheetPicture>& pictures,
              const std::vector<PictureFile>& captions);

}  // namespace gorvex::baker::paint
