/*
 * Turns the JSON tables into rows: an index names the sets, and each set has a table of its own
 * with its pictures. Build copies the texts into the result through Keep and fills the rows with
 * views of those copies. Load decides whether the result is shared or made anew for each call.
 */
#include "progress/collection_xls.h"

#include <nlohmann/json.hpp>

#include "platform/core/tables.h"

namespace gorvex {

// A missing key throws from at(), so no partly filled table is returned.
std::shared_ptr<const CollectionXls> CollectionXls::Build() {
    auto table = std::make_shared<CollectionXls>();
    const auto index = LoadTable("collection");
    for (const std::string setId : index.at("sets")) {
        const auto set = LoadTable("collection/" + setId);
        // The row needs a view of the kept copy, since setId ends with this pass of the loop.
        const std::string_view id = table->Keep(setId);
        const std::string_view artistNameId = table->Keep("artist_" + setId);
        table->itemSetList.push_back({.id = id,
                                      .title = table->Keep(set.at("title")),
                                      .description = table->Keep(set.at("description")),
                                      .artist = table->Keep(set.at("artist")),
                                      .artistNameId = artistNameId,
                                      .isLimited = set.at("isLimited"),
                                      .openOrder = set.at("openOrder"),
                                      .sortOrder = set.at("sortOrder")});
        for (const auto& item : set.at("items")) {
            // An item "a_1" gets the itemName "name_a_1"; its artistName is the set's view, not a
            // second copy.
            const std::string itemId = item.at("id");
            table->itemList.push_back({.id = table->Keep(itemId),
                                       .title = table->Keep(item.at("title")),
                                       .itemName = table->Keep("name_" + itemId),
                                       .artistName = artistNameId,
                                       .createdDate = table->Keep(item.at("year")),
                                       .price = item.at("price"),
                                       .isUpright = item.at("format") == "upright",
                                       .text = table->Keep(item.at("text"))});
        }
    }
    return table;
}

std::shared_ptr<const CollectionXls> CollectionXls::Load() {
    // Here the caller's pointer is the sole owner, and the rows' views end with it.
    if (!AreTablesKept()) return Build();
    // Where the tables stay parsed for the process, so does what is made of them.
    static const std::shared_ptr<const CollectionXls> built = Build();
    return built;
}

}  // namespace gorvex
