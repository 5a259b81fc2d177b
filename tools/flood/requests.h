// The requests that the load sends, framed as the game frames them.
#pragma once

#include <cstdint>
#include <string>

namespace gorvex::flood {

// A store of pictures of about 48 KB, for a player and pictures that no earlier one named.
std::string PictureStore(uint64_t serial);
// The smallest store of game data, for the player named.
std::string SmallStore(const std::string& player, bool isLast = false);
std::string TimeRequest(bool isLast = false);
std::string BundleRequest(const std::string& bundle);

}  // namespace gorvex::flood
