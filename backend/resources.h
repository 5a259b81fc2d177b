// What the back end takes from the baked assets: bundles, banners, web pages and the list of limited-time sets.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "backend/http.h"

namespace gorvex::backend {

Response ServeResource(const std::filesystem::path& assets, std::string_view path);

// In table order; none when the table cannot be read.
std::vector<std::string> ReadLimitedSets(const std::filesystem::path& assets);

}  // namespace gorvex::backend
