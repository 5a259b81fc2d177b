/*
 * Maps request paths to files in the assets folder, and lists the sets that the JSON tables mark
 * as limited. ServeResource goes through ROUTES in order and answers with the file's path and
 * content type, without reading it. ReadLimitedSets shares one cache, guarded by a mutex, across
 * the process.
 */
#include "backend/resources.h"

#include <map>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/wire_text.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

// An address is a prefix, a plain name and a suffix; only the name reaches the file system.
struct Route {
    std::string_view prefix;
    std::string_view suffix;
    std::string_view file;
    std::string_view contentType;
};

constexpr std::string_view ZIP = "application/zip";
constexpr std::string_view HTML = "text/html; charset=utf-8";
constexpr std::string_view CSS = "text/css; charset=utf-8";

// Both bundle suffixes lead to the same file: "/AssetBundles/v300/cards_ios.zip" has the name
// "cards" and gives bundles/cards.zip, as its "_android.zip" twin does.
constexpr Route ROUTES[] = {
    {"/AssetBundles/v300/", "_android.zip", "bundles/{}.zip", ZIP},
    {"/AssetBundles/v300/", "_ios.zip", "bundles/{}.zip", ZIP},
    {"/banners/", ".zip", "bundles/banner_{}.zip", ZIP},
    {"/help/", ".html", "web/{}.html", HTML},
    {"/help/", ".css", "web/{}.css", CSS},
    {"/", ".html", "web/{}.html", HTML},
    {"/", ".css", "web/{}.css", CSS},
};

nlohmann::json ReadTable(const std::filesystem::path& assets, const std::string& name) {
    return nlohmann::json::parse(Files::ReadText(assets / "tables" / (name + ".json")));
}

}  // namespace

Response ServeResource(const std::filesystem::path& assets, std::string_view path) {
    for (const Route& route : ROUTES) {
        if (!path.starts_with(route.prefix)) continue;
        std::string_view name = path.substr(route.prefix.size());
        if (!name.ends_with(route.suffix)) continue;
        name.remove_suffix(route.suffix.size());
        // Checked before the name becomes part of a file path. A name refused here, like a file
        // that does not exist, leaves the later routes to be tried.
        if (!IsToken(name)) continue;

        const std::filesystem::path file = assets / fmt::format(fmt::runtime(route.file), name);
        if (std::filesystem::is_regular_file(file)) {
            return {.contentType = std::string(route.contentType), .file = file};
        }
    }
    return {.status = Status::NotFound};
}

// Read once a process for each assets folder: a process may start many services, and the tables do not change.
std::vector<std::string> ReadLimitedSets(const std::filesystem::path& assets) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::vector<std::string>> read;
    // Held while the tables are read, so services starting together wait for one reading.
    const std::scoped_lock lock(mutex);
    if (const auto found = read.find(assets); found != read.end()) return found->second;
    std::vector<std::string> limited;
    try {
        for (const auto& id : ReadTable(assets, "collection").at("sets").get<std::vector<std::string>>()) {
            if (ReadTable(assets, "collection/" + id).value("isLimited", false)) limited.push_back(id);
        }
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("No limited-time sets take turns: {}", error.what()));
        // A failure is not cached: the sets found so far are dropped, and the next call reads the
        // tables again.
        return {};
    }
    read.emplace(assets, limited);
    return limited;
}

}  // namespace gorvex::backend
