// The collection table: the picture sets and their pictures, in table order.
#pragma once

#include <string>
#include <vector>

namespace gorvex {

struct CollectionXls {
    struct ItemSet {
        std::string id;  // also names its bundle, its atlas and the sheet in the bundle
        std::string title;
        std::string description;
        std::string artist;
        std::string artistNameId;  // the texture that shows the artist's name
        bool isLimited = false;
        int openOrder = 0;
        int sortOrder = 0;
    };

    struct Item {
        std::string id;  // the set's id, "_" and a suffix
        std::string title;
        std::string itemName;    // the texture in the set's bundle that shows the title
        std::string artistName;  // the texture that shows the painter's name
        std::string createdDate;
        int price = 0;  // yen
        bool isUpright = false;
        std::string text;
    };

    static CollectionXls Load();

    std::vector<ItemSet> itemSetList;
    std::vector<Item> itemList;
};

}  // namespace gorvex
