#include "backend/database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

// The game and a server of its own may be started on one home folder.
constexpr int BUSY_MILLISECONDS = 2000;

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
    const auto text = std::get<std::string_view>(value);
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row(sqlite3_column_count(statement));
    for (int column = 0; std::string & cell : row) {
        if (const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column))) {
            cell.assign(text, sqlite3_column_bytes(statement, column));
        }
        ++column;
    }
    return row;
}

// SQLite takes paths of at most 512 bytes, and the names of its journals are longer by "-journal".
constexpr size_t LONGEST_PATH = 512 - std::string_view("-journal").size();

void RefuseLongPath(const std::filesystem::path& file) {
    if (file.native().size() <= LONGEST_PATH) return;
    throw std::system_error(
        ENAMETOOLONG, std::generic_category(),
        fmt::format("server database: the path of {} has {} bytes, and the database can be opened only by a path of at "
                    "most {}; move the saved game to a folder with a shorter path and name it with --home",
                    file.filename().string(), file.native().size(), LONGEST_PATH));
}

// The database and its journals are the home's own files. A link in the place of one, dangling or not, or a second
// name of it elsewhere would have the writes land outside the home: it becomes a file of its own with what it held.
// Anything else there (a pipe would have every opening wait for a writer) stays as it is, and the start is refused.
void MakeOwnFile(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    struct stat status{};
    if (lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return;
        throw std::system_error(errno, std::generic_category(), "server database");
    }
    if (S_ISREG(status.st_mode) && status.st_nlink == 1) return;
    if (!S_ISLNK(status.st_mode) && !S_ISREG(status.st_mode)) {
        throw std::system_error(
            S_ISDIR(status.st_mode) ? EISDIR : EEXIST, std::generic_category(),
            fmt::format("server database: {} is not a file; move it out of the way", file.filename().string()));
    }
    std::error_code error;
    if (S_ISLNK(status.st_mode) && !fs::is_regular_file(file, error)) {
        fs::remove(file);
        return;
    }
    const fs::path copy = file.string() + ".copy";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    fs::rename(copy, file);
}

// The folders above the database are the player's own layout: a home on another disk, or /home itself, may be reached
// through a link. SQLite's no-follow open refuses a link anywhere in the path, so the folder is resolved first, and
// the database and its journals are looked at and opened by the path that holds no link.
struct Place {
    std::filesystem::path file;
    dev_t device = 0;
    ino_t inode = 0;
};

Place PlaceOf(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    Place place{.file = fs::canonical(folder) / file.filename()};
    struct stat status{};
    if (stat(place.file.parent_path().c_str(), &status) != 0) {
        throw std::system_error(errno, std::generic_category(), "server database");
    }
    place.device = status.st_dev;
    place.inode = status.st_ino;
    return place;
}

// A folder swapped for another one between the look and the open would have the checks made on files that are not
// the ones opened.
void RefuseMovedFolder(const Place& place) {
    struct stat status{};
    if (stat(place.file.parent_path().c_str(), &status) == 0 && status.st_dev == place.device &&
        status.st_ino == place.inode) {
        return;
    }
    throw std::system_error(EAGAIN, std::generic_category(),
                            fmt::format("server database: the folder of {} was moved while it was opened; start again",
                                        place.file.filename().string()));
}

}  // namespace

Database::Database(const std::filesystem::path& given)
    : name_(given.filename().string()), connection_(nullptr, sqlite3_close) {
    const Place place = PlaceOf(given);
    const std::filesystem::path& file = place.file;
    RefuseLongPath(file);
    for (const char* ending : {"", "-journal", "-wal", "-shm"}) MakeOwnFile(file.string() + ending);
    // A database that may only be read would be opened so without a word, and refuse the first write.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     ignored);
    }
    sqlite3* connection = nullptr;
    // The path holds no link now, so one that appears meanwhile, at the file or in a folder, is refused.
    const int result = sqlite3_open_v2(file.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    connection_.reset(connection);
    Check(result == SQLITE_OK);
    RefuseMovedFolder(place);
    // Journal files take over these permissions.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    sqlite3_busy_timeout(connection, BUSY_MILLISECONDS);
}

void Database::RunScript(Sql script) {
    Check(sqlite3_exec(connection_.get(), script.text, nullptr, nullptr, nullptr) == SQLITE_OK);
}

void Database::RunGenerated(const std::string& script) {
    Check(sqlite3_exec(connection_.get(), script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
}

int64_t Database::OccupiedBytes() {
    const auto pages = [this](Sql pragma) { return std::stoll(Column(pragma, {}).front()); };
    return (pages("PRAGMA page_count") - pages("PRAGMA freelist_count")) * pages("PRAGMA page_size");
}

void Database::LimitBytes(int64_t bytes) {
    const int64_t pageSize = std::stoll(Column("PRAGMA page_size", {}).front());
    RunGenerated(fmt::format("PRAGMA max_page_count = {}", std::max<int64_t>(1, bytes / pageSize)));
}

Database::~Database() {
    for (const auto& [text, prepared] : kept_) sqlite3_finalize(prepared);
}

sqlite3_stmt* Database::Take(Sql statement) {
    {
        const std::scoped_lock lock(keptMutex_);
        if (const auto found = kept_.find(statement.text); found != kept_.end()) {
            sqlite3_stmt* prepared = found->second;
            kept_.erase(found);
            return prepared;
        }
    }
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(connection_.get(), statement.text, -1, &prepared, nullptr);
    if (result != SQLITE_OK) sqlite3_finalize(prepared);
    Check(result == SQLITE_OK);
    return prepared;
}

void Database::Keep(Sql statement, sqlite3_stmt* prepared) {
    // Lets go of the bound views and of whatever the last step held.
    sqlite3_reset(prepared);
    sqlite3_clear_bindings(prepared);
    const std::scoped_lock lock(keptMutex_);
    kept_.emplace(statement.text, prepared);
}

std::vector<Database::Row> Database::Run(Sql statement, std::initializer_list<Value> values) {
    sqlite3_stmt* const prepared = Take(statement);
    const auto keep = [&](sqlite3_stmt*) { Keep(statement, prepared); };
    const std::unique_ptr<sqlite3_stmt, decltype(keep)> owner(prepared, keep);
    for (int index = 1; const Value& value : values) Check(Bind(prepared, index++, value) == SQLITE_OK);

    std::vector<Row> rows;
    int result = sqlite3_step(prepared);
    for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) rows.push_back(ReadRow(prepared));
    Check(result == SQLITE_DONE);
    return rows;
}

std::vector<std::string> Database::Column(Sql query, std::initializer_list<Value> values) {
    std::vector<std::string> cells;
    for (Row& row : Run(query, values)) cells.push_back(std::move(row.front()));
    return cells;
}

bool Database::isInTransaction() const {
    return sqlite3_get_autocommit(connection_.get()) == 0;
}

void Database::Check(bool isGood) const {
    if (isGood) return;
    const char* reason = sqlite3_errmsg(connection_.get());
    // A damaged file is left as it is, for the one who keeps it to set it aside or mend it.
    const int code = sqlite3_errcode(connection_.get());
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        throw std::runtime_error(
            fmt::format("server database: {} is damaged ({}); move it out of the way", name_, reason));
    }
    if (code == SQLITE_FULL) throw DatabaseFull(fmt::format("server database: {}", reason));
    throw std::runtime_error(fmt::format("server database: {}", reason));
}

Transaction::Transaction(Database& database) : database_(database) {
    database_.Run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!isCommitted_ && database_.isInTransaction()) LogFailure([this] { database_.Run("ROLLBACK"); });
}

void Transaction::Commit() {
    database_.Run("COMMIT");
    isCommitted_ = true;
}

}  // namespace gorvex::backend
