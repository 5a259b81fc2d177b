#include "backend/schema.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "backend/counted_tables.h"

namespace gorvex::backend {
namespace {

constexpr Sql TOTALS =
    "CREATE TABLE IF NOT EXISTS totals ("
    "owner TEXT, kind TEXT, entries INTEGER, bytes INTEGER, PRIMARY KEY (owner, kind)) WITHOUT ROWID";

// The tables as the first release with a back end left them; it kept no version, so it reads as 0.
void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS users (
            id TEXT PRIMARY KEY, app_version TEXT, last_seen TEXT, old_id TEXT, device_id TEXT) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS user_values (
            user TEXT, install INTEGER, key TEXT, value TEXT, PRIMARY KEY (user, install, key)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS pictures (
            user TEXT, install INTEGER, id TEXT, copies INTEGER, PRIMARY KEY (user, install, id)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY, user TEXT, kind TEXT, entry TEXT);
        CREATE INDEX IF NOT EXISTS logs_by_user ON logs (user, kind);
        CREATE TABLE IF NOT EXISTS receipts (
            id INTEGER PRIMARY KEY, user TEXT, result TEXT, product TEXT, receipt TEXT, detail TEXT);
        CREATE UNIQUE INDEX IF NOT EXISTS receipts_once ON receipts (user, result, product, receipt)
            WHERE receipt != '';
        CREATE INDEX IF NOT EXISTS receipts_by_user ON receipts (user);
        CREATE TABLE IF NOT EXISTS deliveries (user TEXT, kind TEXT, id TEXT, PRIMARY KEY (user, kind, id))
            WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS transfer_codes (
            id INTEGER PRIMARY KEY, code TEXT UNIQUE, owner TEXT, claimant TEXT, spent INTEGER);
        CREATE TABLE IF NOT EXISTS ad_results (
            kind TEXT, network TEXT, result INTEGER, total INTEGER, PRIMARY KEY (kind, network, result)) WITHOUT ROWID;
    )");
    database.RunScript(TOTALS);
}

// Each counted table's triggers come from its entry, so every trigger that the file holds gives way to them.
void CountByTable(Database& database) {
    std::string sql;
    for (const std::string& name : database.Column("SELECT name FROM sqlite_schema WHERE type = 'trigger'", {})) {
        sql += fmt::format("DROP TRIGGER \"{}\";\n", name);
    }
    database.RunGenerated(sql + CountingTriggersSql() + RecountSql());
}

// In the order in which they were made; the one at index i takes a file from version i to i + 1. A change of the
// counted tables is a new step that calls CountByTable again.
using Step = void (*)(Database&);
constexpr std::array<Step, 2> STEPS = {CreateTables, CountByTable};

int64_t VersionOf(Database& database) {
    return std::stoll(database.Column("PRAGMA user_version", {}).front());
}

// A totals table that has been lost or emptied is counted again rather than read as nothing stored.
bool HasEveryTotal(Database& database) {
    database.RunScript(TOTALS);
    const auto kinds = std::stoull(database.Column("SELECT count(*) FROM totals WHERE owner = ''", {}).front());
    std::set<std::string_view> expected;
    for (const CountedTable& counted : COUNTED_TABLES) expected.insert(counted.kind);
    return kinds == expected.size();
}

}  // namespace

int SchemaVersion() {
    return static_cast<int>(STEPS.size());
}

void Migrate(Database& database) {
    Transaction transaction(database);
    const int64_t version = VersionOf(database);
    if (version > SchemaVersion()) {
        throw std::runtime_error(fmt::format(
            "server database: it was made by a later release (schema {}, this one knows {}); start that release",
            version, SchemaVersion()));
    }
    for (int64_t step = version; step < SchemaVersion(); ++step) STEPS.at(step)(database);
    if (version != SchemaVersion()) database.RunGenerated(fmt::format("PRAGMA user_version = {}", SchemaVersion()));
    if (!HasEveryTotal(database)) database.RunGenerated(RecountSql());
    transaction.Commit();
}

}  // namespace gorvex::backend
