#include "platform/core/save_names.h"

#include <algorithm>
#include <array>
#include <string>

namespace gorvex::SaveNames {
namespace {

namespace fs = std::filesystem;

// Beside data/, as they would lie outside an app on a phone: the device id, the store's and the games service's books.
constexpr std::array<std::string_view, 3> homeNames = {"device_id", "store.json", "games_service.json"};

// The records, by their labels, then the settings, the error log, the player's icon, the shared prize picture and
// the advert results.
constexpr std::array<std::string_view, 22> dataNames = {
    "l31eyueMtHVYNk8k",   // rule
    "w5MgHfoaO3RAtUR6",   // resume file
    "3Z3ZfBa1FOogdX50",   // opponents
    "D28vaJPtcuLuqBQ5",   // play log
    "hyKW4ICkg6Itek16",   // purchase results
    "W5O4wOXbBmO2VHy3",   // purchases
    "Hq2Zc7LmWd4Rx9Tn",   // granted receipts
    "MxMfhrpwDMR2OJ3",    // collection
    "Q6HaQp2Yy2Pem3r",    // last games-service report
    "d8dKWEBY1zV0aa0g",   // server switches
    "dm4YktoYIYzO1U9l8",  // shop
    "0n677d2HgSGzJIr2",   // last uploaded user data
    "KYvjUEhZLz230Zv3",   // hearts
    "KYvjUEhZLz230Z5t",   // hearts, older file
    "b4kODi9w66Tdsh7d",   // heart capacity
    "fw7OTMD5mAFI39go1",  // limited-time sets
    "Z1fcUdbK8ZQ4A8Zh3",  // prize draw
    "w9Np8yOhf3RI6opz4",  // settings
    "bugReport",         "userIcon", "gxp_ss.png",
    "Zc604vCYd5",  // advert results
};

constexpr std::array<std::string_view, 1> preferenceNames = {"preferences.json"};
constexpr std::array<std::string_view, 1> serverNames = {"operator.json"};

constexpr std::array<Folder, 4> folders = {{
    {.path = "", .names = homeNames},
    {.path = "data", .names = dataNames},
    {.path = "data/preferences", .names = preferenceNames},
    {.path = "server", .names = serverNames},
}};

bool IsHex(std::string_view text, size_t size) {
    return text.size() == size && std::ranges::all_of(text, [](char letter) {
               return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
           });
}

// A downloaded bundle: the digest of its address, its version and the digest of its query, as the cache names it.
bool IsBundleName(std::string_view name) {
    constexpr std::string_view ending = ".zip";
    if (!name.ends_with(ending) || name.size() < 16 + 1 + 1 + 1 + 16 + ending.size()) return false;
    name.remove_suffix(ending.size());
    const std::string_view version = name.substr(17, name.size() - 17 - 17);
    return IsHex(name.substr(0, 16), 16) && name[16] == '.' && name[name.size() - 17] == '.' &&
           IsHex(name.substr(name.size() - 16), 16) && !version.empty() &&
           std::ranges::all_of(version, [](char letter) { return letter >= '0' && letter <= '9'; });
}

}  // namespace

std::span<const Folder> Folders() {
    return folders;
}

bool IsSaveName(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || !relative.has_filename()) return false;
    const std::string folder = relative.parent_path().string();
    const std::string name = relative.filename().string();
    return std::ranges::any_of(folders, [&](const Folder& place) {
        return place.path == folder && std::ranges::find(place.names, name) != place.names.end();
    });
}

bool IsOwnDraft(const fs::path& relative) {
    const std::string name = relative.filename().string();
    const size_t mark = name.rfind(draftMark);
    if (mark == std::string::npos || name.size() != mark + draftMark.size() + draftEndingSize) return false;
    const std::string_view ending = std::string_view(name).substr(mark + draftMark.size());
    if (!std::ranges::all_of(ending,
                             [](char letter) { return draftAlphabet.find(letter) != std::string_view::npos; })) {
        return false;
    }
    const fs::path written = relative.parent_path() / name.substr(0, mark);
    if (written.parent_path() == "cache/bundles") return IsBundleName(written.filename().string());
    return written == pendingListName || IsSaveName(written);
}

}  // namespace gorvex::SaveNames
