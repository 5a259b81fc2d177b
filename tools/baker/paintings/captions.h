// The lettered pictures of a painting's title and of a painter's name, for a dark ground.
#pragma once

#include "image/pictures.h"

namespace gorvex::baker::paint {

JobRef AddTitleCaption(Plan& plan, const std::string& name, const std::string& title);
JobRef AddArtistCaption(Plan& plan, const std::string& name, const std::string& artist);

}  // namespace gorvex::baker::paint
