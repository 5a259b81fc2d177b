/*
 * Turns the rows of the "opponents" table into Data records, in the table's order, and finds a
 * record by its id.
 */
#include "progress/npc_xls.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/tables.h"
#include "platform/graphics/resources.h"

namespace gorvex {

TexturePtr NpcXls::Data::LoadIcon() const {
    return Resources::LoadTexture("portraits/" + icon);
}

namespace {

NpcXls Build() {
    NpcXls table;
    for (const auto& row : LoadTable("opponents")) {
        table.datas.push_back({.id = row.at("id"),
                               .name = row.at("name"),
                               .icon = row.at("icon"),
                               .level = row.at("level"),
                               .aiType = row.at("aiType"),
                               .handicap = row.at("handicap")});
    }
    return table;
}

}  // namespace

// Hands out a table of its own in both cases, so a pointer that Find gave on one NpcXls does not
// point into another.
NpcXls NpcXls::Load() {
    if (!AreTablesKept()) return Build();
    // Where the tables stay parsed for the process, so does what is made of them.
    static const NpcXls built = Build();
    return built;
}

// The pointer leads into datas, so it holds only while this table lives and datas is left
// unchanged.
const NpcXls::Data* NpcXls::Find(int id) const {
    const auto row = std::ranges::find(datas, id, &Data::id);
    return row == datas.end() ? nullptr : &*row;
}

}  // namespace gorvex
