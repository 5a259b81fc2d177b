// The data tables that ship with the app. Include <nlohmann/json.hpp> in the source file that reads one.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace gorvex {

// The parsed file tables/<name>.json of the assets, its keys in file order. Raises when it is missing or malformed.
nlohmann::ordered_json LoadTable(std::string_view name);

// From now on each table is parsed once for the whole process, since the assets do not change under a running
// program. For programs that start a great many runs, such as the fuzzers; the game parses a table when it needs it.
void KeepTablesParsed();
// Whether they are kept, so that what is built of them can be kept as well.
bool AreTablesKept();

}  // namespace gorvex
