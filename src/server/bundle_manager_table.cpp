// Every bundle with its version. Raising a version makes each device fetch that bundle again.
#include "server/bundle_manager.h"

#include <algorithm>

namespace gorvex {
namespace {

// clang-format off
constexpr BundleManager::Row table[] = {
    // The picture sets.
    {"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}, {"h", 1}, {"i", 1}, {"j", 1}, {"k", 1},
    {"l", 1}, {"m", 1}, {"n", 1}, {"o", 1}, {"2a", 1}, {"2b", 1}, {"2c", 1}, {"2d", 1}, {"2e", 1}, {"2f", 2},
    {"2g", 1}, {"2h", 1}, {"2i", 1}, {"2j", 1}, {"2k", 1}, {"2l", 1}, {"2m", 1}, {"2n", 1}, {"2o", 1}, {"3a", 1},
    {"3b", 1}, {"3c", 1}, {"3d", 1}, {"3e", 1}, {"3f", 1}, {"3g", 1}, {"3h", 1}, {"3i", 1}, {"3j", 2}, {"3k", 1},
    {"3l", 1}, {"3m", 1}, {"3n", 1}, {"3o", 1}, {"3p", 1},
    // The popups.
    {"change", 1}, {"gorvex_cpu", 0}, {"gorvex_player", 0}, {"daihinmin", 0}, {"gekokujyou", 0}, {"hankakumei", 0},
    {"heimin", 0}, {"hinmin", 0}, {"hugou", 0}, {"kakumei", 0}, {"kakumeigaeshi", 0}, {"kinshi", 0}, {"miyako", 0},
    {"sekigae", 1}, {"_666", 0}, {"_777", 0}, {"_999", 0}, {"taisen_kaishi", 0}, {"taisen_syuuryou", 0}, {"_4", 0},
    {"_5", 0}, {"_7", 0}, {"_8", 0}, {"_9", 0}, {"_10", 0}, {"_11", 0}, {"_12", 0}, {"_12bomber", 0}, {"_13", 0},
    {"_66", 0}, {"_99", 0}, {"_333", 0}, {"blind", 0}, {"cataclysm", 0}, {"downno", 0}, {"emperor", 0},
    {"gekishiba", 0}, {"kazushiba", 0}, {"s3", 0}, {"s11back", 0}, {"shibari", 0},
};
// clang-format on

}  // namespace

// The table has static storage, so the span, its rows and the pointers from FindRow stay valid for
// the whole run.
std::span<const BundleManager::Row> BundleManager::bundles() {
    return table;
}

// Compares the exact spelling: "2f" gives the row with version 2, "2F" gives null. Callers treat
// null in their own way: GetUrl raises, CheckHasData answers true and Load ends without a
// callback.
const BundleManager::Row* BundleManager::FindRow(std::string_view name) {
    // The first match wins, so names must be unique; a second row of the same name would be listed
    // by bundles() but could not be found here.
    const Row* row = std::ranges::find(table, name, &Row::name);
    return row == std::end(table) ? nullptr : row;
}

}  // namespace gorvex
