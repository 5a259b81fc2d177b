/*
 * Keeps players' data in one SQLite database and holds it to the given limits. The methods that
 * store lists read the room left through TotalOf, whose table is kept current by the triggers that
 * Migrate sets up, and then lower their own tally row by row. What does not fit is skipped, and
 * refused_ hears of it once a call. No method here opens a transaction itself, so a caller that
 * needs several statements to hold together wraps them in one from Begin.
 */
#include "backend/records.h"

#include <span>

#include <fmt/format.h>

#include "backend/counted_tables.h"
#include "backend/schema.h"
#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

// These counts apply beside the byte limits of StorageLimits; whichever is passed first makes the
// oldest entries go.
constexpr int64_t KEPT_PLAY_LOG_LINES = 5000;
constexpr int64_t KEPT_ERROR_REPORTS = 20;
// The part of the disk limit beyond which only players already stored store.
constexpr int64_t KEPT_FOR_KNOWN_PLAYERS = 8;

// The number of the enumerator is what the install column holds, 0 for Current and 1 for Earlier,
// so reordering Install would give stored mirrors to the wrong install.
int64_t Stored(Install install) {
    return static_cast<int64_t>(install);
}

// Reads columns by position: a query passed here must select code, owner, claimant and spent in
// that order. Values come back as text, hence the comparison with "1", which SaveCode writes for a
// spent code.
std::optional<TransferCode> FirstCode(const std::vector<Database::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    const Database::Row& row = rows.front();
    return TransferCode{.code = row[0], .owner = row[1], .claimant = row[2], .isSpent = row[3] == "1"};
}

}  // namespace

// An empty handler is replaced here, so the methods can call refused_ without testing it.
Records::Records(const std::filesystem::path& file, bool durable, const StorageLimits& limits, Refusals refused)
    : database_(file),
      limits_(limits),
      refused_(refused ? std::move(refused) : [](std::string_view, std::string note) { Log::Warning(note); }) {
    if (!durable) database_.RunScript("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
    // Creates the tables and totals that every other method relies on. It throws for a file with a
    // newer schema, and then no Records comes into being.
    Migrate(database_);
}

bool Records::IsKnown(std::string_view user) {
    return !database_.Run("SELECT 1 FROM users WHERE id = ?", {user}).empty();
}

void Records::LimitDisk(int64_t bytes) {
    // diskLimit_ is set only after the database has taken the limit, so if that throws, the same
    // call can be made again and is not skipped here.
    if (bytes == diskLimit_) return;
    database_.LimitBytes(bytes);
    diskLimit_ = bytes;
}

Records::Room Records::RoomForNewPlayer() {
    if (TotalOf("", "users").first >= limits_.players) return Room::TooManyPlayers;
    // With a limit of 800 bytes, 800 - 800 / 8 = 700, so new players are turned away from 700
    // occupied bytes on. A limit of 0 means that none is set, and the check is left out.
    if (diskLimit_ > 0 && database_.OccupiedBytes() >= diskLimit_ - diskLimit_ / KEPT_FOR_KNOWN_PLAYERS) {
        return Room::DiskNearlyFull;
    }
    return Room::Enough;
}

// A returning player keeps the old_id and device_id already stored, since the update touches only
// the version and the time.
void Records::NoteVisit(std::string_view user, std::string_view appVersion, std::string_view time) {
    database_.Run(
        "INSERT INTO users (id, app_version, last_seen) VALUES (?1, ?2, ?3) "
        "ON CONFLICT DO UPDATE SET app_version = ?2, last_seen = ?3",
        {user, appVersion, time});
}

// An update only: for a player without a row it changes nothing, so NoteVisit has to come first.
void Records::NoteOtherIds(std::string_view user, std::string_view oldId, std::string_view deviceId) {
    database_.Run("UPDATE users SET old_id = ?, device_id = ? WHERE id = ?", {oldId, deviceId, user});
}

// last_seen is compared as text, so the times given to NoteVisit must be written in a form whose
// text order is their time order.
std::vector<std::string> Records::UsersOfDevice(std::string_view deviceId) {
    return database_.Column("SELECT id FROM users WHERE device_id = ? ORDER BY last_seen DESC", {deviceId});
}

Mirror Records::MirrorOf(std::string_view user, Install install) {
    const std::initializer_list<Database::Value> owner = {user, Stored(install)};
    Mirror mirror;
    for (const auto& row : database_.Run("SELECT key, value FROM user_values WHERE user = ? AND install = ?", owner)) {
        mirror.values[row[0]] = row[1];
    }
    for (const auto& row : database_.Run("SELECT id, copies FROM pictures WHERE user = ? AND install = ?", owner)) {
        mirror.pictures[row[0]] = std::stoi(row[1]);
    }
    return mirror;
}

// Upserts, not replacements, so that the counts of the mirrors see a change as one.
void Records::UpdateMirror(std::string_view user, Install install, const Mirror& changes) {
    const int64_t stored = Stored(install);
    // The two counts are of this player and this install alone, while the room in bytes below is
    // shared by the mirrors of all players.
    int64_t values = std::stoll(
        database_.Column("SELECT count(*) FROM user_values WHERE user = ? AND install = ?", {user, stored}).front());
    int64_t pictures = std::stoll(
        database_.Column("SELECT count(*) FROM pictures WHERE user = ? AND install = ?", {user, stored}).front());
    int64_t room = limits_.mirrorBytes - TotalOf("", "mirrors").second;
    size_t refused = 0;
    for (const auto& [key, value] : changes.values) {
        // The cast makes SQLite count bytes, as value.size() does; on text, length would count
        // characters, and "é" would be 1 instead of 2.
        const auto old = database_.Column(
            "SELECT length(CAST(value AS BLOB)) FROM user_values WHERE user = ? AND install = ? AND key = ?",
            {user, stored, key});
        // A new key costs its own bytes too. Storing "120" under the new key "gold" gives 3 - (-4)
        // = 7; changing it to "95" later gives 2 - 3 = -1, which hands a byte back to the room.
        const auto grows = static_cast<int64_t>(value.size()) -
                           (old.empty() ? -static_cast<int64_t>(key.size()) : std::stoll(old.front()));
        // The count limit stops new keys only, so a player who has reached it can still change the
        // values stored. The loop goes on after a refusal, as a later, smaller entry may fit.
        if ((old.empty() && values >= limits_.valuesPerPlayer) || grows > room) {
            ++refused;
            continue;
        }
        database_.Run("INSERT INTO user_values VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                      {user, stored, key, value});
        values += old.empty() ? 1 : 0;
        room -= grows;
    }
    for (const auto& [id, copies] : changes.pictures) {
        // A picture already stored only changes its number of copies, which takes no room, so
        // neither limit applies to it.
        const bool isNew =
            database_.Column("SELECT 1 FROM pictures WHERE user = ? AND install = ? AND id = ?", {user, stored, id})
                .empty();
        if (isNew && (pictures >= limits_.picturesPerPlayer || static_cast<int64_t>(id.size()) > room)) {
            ++refused;
            continue;
        }
        database_.Run("INSERT INTO pictures VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET copies = excluded.copies",
                      {user, stored, id, copies});
        if (isNew) ++pictures, room -= static_cast<int64_t>(id.size());
    }
    if (refused > 0) {
        refused_("mirrors",
                 fmt::format("Refused {} of the {} user data and picture counts of {}: a player keeps {} and {} of "
                             "them at most, all players {} bytes.",
                             refused, changes.values.size() + changes.pictures.size(), user, limits_.valuesPerPlayer,
                             limits_.picturesPerPlayer, limits_.mirrorBytes));
    }
}

// Two separate statements: if the second fails outside a transaction, the values are gone and the
// pictures remain.
void Records::ClearMirror(std::string_view user, Install install) {
    database_.Run("DELETE FROM user_values WHERE user = ? AND install = ?", {user, Stored(install)});
    database_.Run("DELETE FROM pictures WHERE user = ? AND install = ?", {user, Stored(install)});
}

void Records::AddPlayLog(std::string_view user, const std::vector<std::string>& lines) {
    AddLog(user, "play", lines, KEPT_PLAY_LOG_LINES, limits_.playLogBytesPerPlayer);
}

void Records::AddErrorReport(std::string_view user, std::string_view report) {
    AddLog(user, "error", {std::string(report)}, KEPT_ERROR_REPORTS, limits_.errorReportBytesPerPlayer);
}

std::vector<std::string> Records::PlayLogOf(std::string_view user) {
    return LogOf(user, "play");
}

std::vector<std::string> Records::ErrorReportsOf(std::string_view user) {
    return LogOf(user, "error");
}

void Records::AddLog(std::string_view user, std::string_view kind, const std::vector<std::string>& entries,
                     int64_t kept, int64_t keptBytes) {
    if (entries.empty()) return;
    // Entries beyond the newest kept ones would be deleted again below, so they are never
    // inserted. Of 6000 play log lines, the first 1000 are passed over, and they do not count as
    // refused.
    const auto newest = std::span(entries).last(std::min<size_t>(entries.size(), kept));
    int64_t room = limits_.logBytes - TotalOf("", "logs").second;
    size_t refused = 0;
    for (const std::string& entry : newest) {
        const auto size = static_cast<int64_t>(entry.size());
        // An entry larger than the player's whole share must stay out: the running sum below would
        // pass the limit at it, and the entry would be deleted along with all the older ones of
        // its kind.
        if (size > keptBytes || size > room) {
            ++refused;
            continue;
        }
        room -= size;
        database_.Run("INSERT INTO logs (user, kind, entry) VALUES (?, ?, ?)", {user, kind, entry});
    }
    if (refused > 0) {
        refused_("logs",
                 fmt::format("Refused {} of the {} {} log entries of {}: a player keeps {} bytes of them at most, "
                             "all players {} bytes of logs.",
                             refused, newest.size(), kind, user, keptBytes, limits_.logBytes));
    }
    // Numbers and sums the entries from the newest back, and deletes from the point where either
    // total passes its limit. With 10 bytes allowed and sizes 4, 5 and 3 from the newest on, the
    // sums are 4, 9 and 12, so the third goes.
    database_.Run(
        "DELETE FROM logs WHERE id IN (SELECT id FROM ("
        "SELECT id, count(*) OVER newer AS entries, sum(length(CAST(entry AS BLOB))) OVER newer AS bytes "
        "FROM logs WHERE user = ?1 AND kind = ?2 WINDOW newer AS (ORDER BY id DESC)) WHERE entries > ?3 OR bytes > ?4)",
        {user, kind, kept, keptBytes});
}

std::vector<std::string> Records::LogOf(std::string_view user, std::string_view kind) {
    return database_.Column("SELECT entry FROM logs WHERE user = ? AND kind = ? ORDER BY id", {user, kind});
}

void Records::AddReceipts(std::string_view user, const std::vector<Receipt>& receipts) {
    if (receipts.empty()) return;
    auto [count, bytes] = TotalOf(user, "receipts");
    int64_t room = limits_.receiptBytes - TotalOf("", "receipts").second;
    size_t refused = 0;
    for (const Receipt& receipt : receipts) {
        const auto size = static_cast<int64_t>(receipt.receipt.size() + receipt.detail.size());
        // Nothing stored is deleted to make way here, unlike in AddLog, so the earlier receipts
        // stay and later ones are refused.
        if (count >= limits_.receiptsPerPlayer || bytes + size > limits_.receiptBytesPerPlayer || size > room) {
            ++refused;
            continue;
        }
        // An ignored insert returns no row. A receipt that the unique index already holds thus
        // leaves the tallies as they are.
        const bool isNew = !database_
                                .Run(
                                    "INSERT OR IGNORE INTO receipts (user, result, product, receipt, detail) "
                                    "VALUES (?, ?, ?, ?, ?) RETURNING id",
                                    {user, receipt.resultCode, receipt.productId, receipt.receipt, receipt.detail})
                                .empty();
        if (isNew) ++count, bytes += size, room -= size;
    }
    if (refused > 0) {
        refused_("receipts",
                 fmt::format("Refused {} of the {} receipts of {}: a player keeps {} receipts of {} bytes at most, "
                             "all players {} bytes.",
                             refused, receipts.size(), user, limits_.receiptsPerPlayer, limits_.receiptBytesPerPlayer,
                             limits_.receiptBytes));
    }
}

std::pair<int64_t, int64_t> Records::TotalOf(std::string_view owner, std::string_view kind) {
    const auto rows = database_.Run("SELECT entries, bytes FROM totals WHERE owner = ? AND kind = ?", {owner, kind});
    // Taking a missing total for zero in every case would quietly switch off the limit that
    // depends on it, hence the exception for a kind that is not counted.
    if (rows.empty()) {
        // A player of a kind that is counted by player has stored none yet; anything else is a fault of ours.
        if (!owner.empty() && IsCountedByOwner(kind)) return {0, 0};
        throw std::logic_error(
            fmt::format("server database: no table is counted as {} {}", kind, owner.empty() ? "in all" : "by player"));
    }
    return {std::stoll(rows.front()[0]), std::stoll(rows.front()[1])};
}

std::vector<Receipt> Records::ReceiptsOf(std::string_view user) {
    std::vector<Receipt> receipts;
    for (const auto& row :
         database_.Run("SELECT result, product, receipt, detail FROM receipts WHERE user = ? ORDER BY id", {user})) {
        receipts.push_back({.resultCode = row[0], .productId = row[1], .receipt = row[2], .detail = row[3]});
    }
    return receipts;
}

// Asking and marking are one statement: the primary key lets the first insert through and ignores
// the rest. A call therefore uses up the one true answer, whether or not the delivery then
// succeeds.
bool Records::MarkDelivered(std::string_view user, std::string_view kind, std::string_view id) {
    return !database_.Run("INSERT OR IGNORE INTO deliveries VALUES (?, ?, ?) RETURNING id", {user, kind, id}).empty();
}

std::optional<TransferCode> Records::FindCode(std::string_view code) {
    return FirstCode(database_.Run("SELECT code, owner, claimant, spent FROM transfer_codes WHERE code = ?", {code}));
}

// Latest by when the code was first stored: SaveCode updates a known code in place and keeps its
// id.
std::optional<TransferCode> Records::LatestCodeOf(std::string_view owner) {
    return FirstCode(database_.Run(
        "SELECT code, owner, claimant, spent FROM transfer_codes WHERE owner = ? ORDER BY id DESC LIMIT 1", {owner}));
}

// For a code already stored, only the claimant and the spent mark change; the owner stays the one
// first saved.
void Records::SaveCode(const TransferCode& code) {
    database_.Run(
        "INSERT INTO transfer_codes (code, owner, claimant, spent) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (code) DO UPDATE SET claimant = ?3, spent = ?4",
        {code.code, code.owner, code.claimant, code.isSpent ? 1 : 0});
}

bool Records::CountAdResult(std::string_view kind, std::string_view network, int resultType) {
    const std::initializer_list<Database::Value> counter = {kind, network, resultType};
    // The update is tried first, so counters that exist go on counting once the limit is reached;
    // only a new combination needs room, and it starts at 1.
    if (!database_
             .Run("UPDATE ad_results SET total = total + 1 WHERE kind = ? AND network = ? AND result = ? "
                  "RETURNING total",
                  counter)
             .empty()) {
        return true;
    }
    if (TotalOf("", "ad_results").first >= limits_.adCounters) return false;
    database_.Run("INSERT INTO ad_results VALUES (?, ?, ?, 1)", counter);
    return true;
}

int Records::AdResultCount(std::string_view kind, std::string_view network, int resultType) {
    const auto totals = database_.Column("SELECT total FROM ad_results WHERE kind = ? AND network = ? AND result = ?",
                                         {kind, network, resultType});
    return totals.empty() ? 0 : std::stoi(totals.front());
}

}  // namespace gorvex::backend
