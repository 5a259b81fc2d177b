#include "backend/counted_tables.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace gorvex::backend {
namespace {

// An expression of the table's entry for the row that a trigger names (NEW, OLD), or for the row of a query ("").
std::string Of(std::string_view expression, std::string_view row) {
    return "(" + Text::Replace(expression, "$.", row.empty() ? std::string() : std::string(row) + ".") + ")";
}

// The totals that a row of the counted table adds to.
std::string TotalsOf(const CountedTable& counted, std::string_view row) {
    if (counted.owner.empty()) return fmt::format("kind = '{}' AND owner = ''", counted.kind);
    return fmt::format("kind = '{}' AND owner IN ('', {}.{})", counted.kind, row, counted.owner);
}

std::string TriggersOf(const CountedTable& counted) {
    const std::string ownTotal =
        counted.owner.empty()
            ? std::string()
            : fmt::format("INSERT OR IGNORE INTO totals VALUES (NEW.{}, '{}', 0, 0);\n", counted.owner, counted.kind);
    const auto changeBy = [&](std::string_view sign, std::string_view row) {
        return fmt::format("UPDATE totals SET entries = entries {0} {1}, bytes = bytes {0} {2} WHERE {3};\n", sign,
                           Of(counted.entries, row), Of(counted.bytes, row), TotalsOf(counted, row));
    };
    // No statement gives a row another owner, so a changed row counts against the totals that it counted in.
    return fmt::format(
        "CREATE TRIGGER {0}_added AFTER INSERT ON {0} BEGIN\n{1}{2}END;\n"
        "CREATE TRIGGER {0}_removed AFTER DELETE ON {0} BEGIN\n{3}END;\n"
        "CREATE TRIGGER {0}_changed AFTER UPDATE ON {0} WHEN {4} != {5} OR {6} != {7} BEGIN\n{3}{2}END;\n",
        counted.table, ownTotal, changeBy("+", "NEW"), changeBy("-", "OLD"), Of(counted.entries, "NEW"),
        Of(counted.entries, "OLD"), Of(counted.bytes, "NEW"), Of(counted.bytes, "OLD"));
}

std::string RecountOf(const CountedTable& counted) {
    // WHERE true keeps the upsert apart from a join in what SQLite reads.
    constexpr std::string_view ADD =
        "INSERT INTO totals SELECT {0}, '{1}', coalesce(sum({2}), 0), coalesce(sum({3}), 0) FROM {4} WHERE true{5} "
        "ON CONFLICT DO UPDATE SET entries = entries + excluded.entries, bytes = bytes + excluded.bytes;\n";
    const std::string entries = Of(counted.entries, "");
    const std::string bytes = Of(counted.bytes, "");
    std::string sql = fmt::format(fmt::runtime(ADD), "''", counted.kind, entries, bytes, counted.table, "");
    if (!counted.owner.empty()) {
        sql += fmt::format(fmt::runtime(ADD), counted.owner, counted.kind, entries, bytes, counted.table,
                           fmt::format(" GROUP BY {}", counted.owner));
    }
    return sql;
}

}  // namespace

bool IsCountedKind(std::string_view kind) {
    return std::ranges::any_of(COUNTED_TABLES, [&](const CountedTable& counted) { return counted.kind == kind; });
}

bool IsCountedByOwner(std::string_view kind) {
    return std::ranges::any_of(
        COUNTED_TABLES, [&](const CountedTable& counted) { return counted.kind == kind && !counted.owner.empty(); });
}

std::string CountingTriggersSql() {
    std::string sql;
    for (const CountedTable& counted : COUNTED_TABLES) sql += TriggersOf(counted);
    return sql;
}

std::string RecountSql() {
    std::string sql = "DELETE FROM totals;\n";
    for (const CountedTable& counted : COUNTED_TABLES) sql += RecountOf(counted);
    return sql;
}

}  // namespace gorvex::backend
