#include "progress/collection_xls.h"

#include <nlohmann/json.hpp>

#include "platform/core/tables.h"

namespace gorvex {

namespace {

CollectionXls Build() {
    CollectionXls table;
    const auto index = LoadTable("collection");
    for (const std::string setId : index.at("sets")) {
        const auto set = LoadTable("collection/" + setId);
        const std::string artistNameId = "artist_" + setId;
        table.itemSetList.push_back({.id = setId,
                                     .title = set.at("title"),
                                     .description = set.at("description"),
                                     .artist = set.at("artist"),
                                     .artistNameId = artistNameId,
                                     .isLimited = set.at("isLimited"),
                                     .openOrder = set.at("openOrder"),
                                     .sortOrder = set.at("sortOrder")});
        for (const auto& item : set.at("items")) {
            const std::string id = item.at("id");
            table.itemList.push_back({.id = id,
                                      .title = item.at("title"),
                                      .itemName = "name_" + id,
                                      .artistName = artistNameId,
                                      .createdDate = item.at("year"),
                                      .price = item.at("price"),
                                      .isUpright = item.at("format") == "upright",
                                      .text = item.at("text")});
        }
    }
    return table;
}

}  // namespace

CollectionXls CollectionXls::Load() {
    if (!AreTablesKept()) return Build();
    // Where the tables stay parsed for the process, so does what is made of them.
    static const CollectionXls built = Build();
    return built;
}

}  // namespace gorvex
