/*
 * Builds the catalogue of leaderboards and achievements from a JSON table and finds entries by id.
 * The first call of current() reads the table and keeps the result for the run; the pointers that
 * the Find methods give lead into its vectors. A missing required field makes at() throw before
 * anything is kept, so the next call would read again.
 */
#include "platform/services/games/games_catalogue.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/device.h"
#include "platform/core/tables.h"
#include "platform/core/text.h"

namespace gorvex {
namespace {

using Json = nlohmann::ordered_json;

PerRun<std::optional<GamesCatalogue>> catalogue;

GamesCatalogue::Leaderboard ReadLeaderboard(const Json& row, const std::string& idPrefix) {
    GamesCatalogue::Leaderboard board{.key = row.at("key"),
                                      .id = idPrefix + row.at("id").get<std::string>(),
                                      .name = row.at("name"),
                                      .scorePerYen = row.at("scorePerYen")};
    for (const Json& sample : row.at("samples")) {
        board.samples.push_back(
            {.name = sample.at("name"), .portrait = sample.at("portrait"), .yen = sample.at("yen")});
    }
    return board;
}

GamesCatalogue::Achievement ReadAchievement(const Json& row, const std::string& group, const std::string& idPrefix) {
    // The texts of a picture set's achievements follow the set's own title.
    std::string setTitle;
    // A row without "set" keeps an empty title, and needs none as long as its texts have no
    // "{set}".
    if (row.contains("set")) setTitle = LoadTable("collection/" + row.at("set").get<std::string>()).at("title");
    const auto text = [&](const char* field) {
        return Text::Replace(row.at(field).get<std::string>(), "{set}", setTitle);
    };
    return {.key = row.at("key"),
            .id = idPrefix + row.at("id").get<std::string>(),
            .group = group,
            .name = text("name"),
            .description = text("description"),
            .medal = row.at("medal"),
            .mark = row.value("mark", "")};
}

GamesCatalogue ReadCatalogue() {
    const Json table = LoadTable("games_service");
    // The table holds short ids. With the prefix "p." the id "top" becomes "p.top", and that full
    // form is what the Find methods compare.
    const std::string idPrefix = table.at("idPrefix");
    GamesCatalogue read;
    for (const Json& row : table.at("leaderboards")) read.leaderboards.push_back(ReadLeaderboard(row, idPrefix));
    // ordered_json keeps the order of the file, so groups and their rows stay together as written.
    // The achievements screen relies on this for its headings.
    for (const auto& [group, rows] : table.at("achievements").items()) {
        for (const Json& row : rows) read.achievements.push_back(ReadAchievement(row, group, idPrefix));
    }
    return read;
}

template <class Row>
const Row* FindById(const std::vector<Row>& rows, const std::string& id) {
    // Goes from front to back, so the first of two rows with one id wins.
    const auto found = std::ranges::find(rows, id, &Row::id);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

const GamesCatalogue& GamesCatalogue::current() {
    if (!*catalogue) *catalogue = ReadCatalogue();
    return **catalogue;
}

const GamesCatalogue::Leaderboard* GamesCatalogue::FindLeaderboard(const std::string& id) const {
    return FindById(leaderboards, id);
}

const GamesCatalogue::Achievement* GamesCatalogue::FindAchievement(const std::string& id) const {
    return FindById(achievements, id);
}

}  // namespace gorvex
