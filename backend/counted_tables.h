// What the database counts of itself: the entries and bytes of every table that a limit holds, kept by triggers so
// that a change taken back takes its count back. Each row of `totals` is one kind; the owner '' stands for all players.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gorvex::backend {

struct CountedTable {
    std::string_view table;
    std::string_view kind;     // the total that it adds to; tables may share one
    std::string_view owner;    // the column that names the player, whose own total is kept too; empty: in all only
    std::string_view entries;  // of one row, where "$." stands before each column
    std::string_view bytes;
};

inline constexpr std::array COUNTED_TABLES = {
    CountedTable{.table = "users", .kind = "users", .entries = "1", .bytes = "length(CAST($.id AS BLOB))"},
    CountedTable{.table = "user_values",
                 .kind = "mirrors",
                 .entries = "1",
                 .bytes = "length(CAST($.key AS BLOB)) + length(CAST($.value AS BLOB))"},
    CountedTable{.table = "pictures", .kind = "mirrors", .entries = "1", .bytes = "length(CAST($.id AS BLOB))"},
    CountedTable{.table = "logs", .kind = "logs", .entries = "1", .bytes = "length(CAST($.entry AS BLOB))"},
    CountedTable{.table = "receipts",
                 .kind = "receipts",
                 .owner = "user",
                 .entries = "1",
                 .bytes = "length(CAST($.receipt AS BLOB)) + length(CAST($.detail AS BLOB))"},
    CountedTable{.table = "ad_results", .kind = "ad_results", .entries = "1", .bytes = "0"},
};

// Whether some table adds to the kind, and whether each player's own total of it is kept.
bool IsCountedKind(std::string_view kind);
bool IsCountedByOwner(std::string_view kind);

// The triggers of every counted table, each named after its table.
std::string CountingTriggersSql();
// Counts every total again from what the tables hold.
std::string RecountSql();

}  // namespace gorvex::backend
