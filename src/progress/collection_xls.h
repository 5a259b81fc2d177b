// The collection table: the picture sets and their pictures, in table order.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gorvex {

// The rows' texts are views of the table's own copies, so a row is as cheap to copy as a few numbers; they stay good
// while the table lives.
struct CollectionXls {
    struct ItemSet {
        std::string_view id;  // also names its bundle, its atlas and the sheet in the bundle
        std::string_view title;
        std::string_view description;
        std::string_view artist;
        std::string_view artistNameId;  // the texture that shows the artist's name
        bool isLimited = false;
        int openOrder = 0;
        int sortOrder = 0;
    };

    struct Item {
        std::string_view id;  // the set's id, "_" and a suffix
        std::string_view title;
        std::string_view itemName;    // the texture in the set's bundle that shows the title
        std::string_view artistName;  // the texture that shows the painter's name
        std::string_view createdDate;
        int price = 0;  // yen
        bool isUpright = false;
        std::string_view text;
    };

    // Shared by every run for as long as the tables stay parsed, and read afresh otherwise.
    static std::shared_ptr<const CollectionXls> Load();

    CollectionXls() = default;
    CollectionXls(const CollectionXls&) = delete;
    CollectionXls& operator=(const CollectionXls&) = delete;

    std::vector<ItemSet> itemSetList;
    std::vector<Item> itemList;

private:
    // Takes the text in and gives its lasting view; a deque does not move what it holds as it grows.
    std::string_view Keep(std::string text) { return texts_.emplace_back(std::move(text)); }

    static std::shared_ptr<const CollectionXls> Build();

    std::deque<std::string> texts_;
};

}  // namespace gorvex
