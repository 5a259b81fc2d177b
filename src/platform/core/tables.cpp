/*
 * Reads a JSON table from the assets and parses it on every call, until KeepTablesParsed switches
 * on a cache by path for the whole process. One mutex guards both the switch and the cache.
 */
#include "platform/core/tables.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/files.h"

namespace gorvex {

namespace {

struct Kept {
    std::mutex mutex;
    bool isOn = false;
    std::map<std::filesystem::path, nlohmann::ordered_json> tables;
};

Kept& kept() {
    static Kept made;
    return made;
}

}  // namespace

nlohmann::ordered_json LoadTable(std::string_view name) {
    const auto path = Device::current().assetsPath() / "tables" / fmt::format("{}.json", name);
    Kept& cache = kept();
    // Held through the parsing too, so two threads that ask for the same kept table cannot both
    // parse it.
    const std::scoped_lock lock(cache.mutex);
    if (!cache.isOn) return nlohmann::ordered_json::parse(Files::ReadText(path));
    const auto found = cache.tables.find(path);
    if (found != cache.tables.end()) return found->second;
    // The parsing comes before the insertion, so a file that raises leaves no entry.
    return cache.tables.emplace(path, nlohmann::ordered_json::parse(Files::ReadText(path))).first->second;
}

void KeepTablesParsed() {
    const std::scoped_lock lock(kept().mutex);
    kept().isOn = true;
}

bool AreTablesKept() {
    const std::scoped_lock lock(kept().mutex);
    return kept().isOn;
}

}  // namespace gorvex
