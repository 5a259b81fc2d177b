// A thin hold on SQLite. Statements are literals and every value is bound, so no request can shape SQL text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gorvex::backend {

struct Sql {
    consteval Sql(const char* literal) : text(literal) {}  // NOLINT(google-explicit-constructor)
    const char* text;
};

// The file has reached the limit set on it, or the disk is full; the statement changed nothing.
class DatabaseFull : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    using Value = std::variant<int64_t, std::string_view>;
    using Row = std::vector<std::string>;

    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Each raises when SQLite refuses.
    void RunScript(Sql script);
    std::vector<Row> Run(Sql statement, std::initializer_list<Value> values = {});
    std::vector<std::string> Column(Sql query, std::initializer_list<Value> values);
    // For schema text that the program builds from its own tables, never from what a request holds.
    void RunGenerated(const std::string& script);

    // What the pages in use take; free pages are used again before the file grows.
    int64_t OccupiedBytes();
    // The file grows no further: a change that would need more raises DatabaseFull. Not below what it takes now.
    void LimitBytes(int64_t bytes);
    // SQLite ends a transaction by itself when a full disk or a failing one stops a statement.
    bool isInTransaction() const;

private:
    void Check(bool isGood) const;
    sqlite3_stmt* Take(Sql statement);
    void Keep(Sql statement, sqlite3_stmt* prepared);

    std::string name_;  // of the file, for what a failure says
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    // Statements that have run stay prepared, since preparing one took longer than running most of them. One that is
    // running is out of here, so that two callers never share it.
    std::mutex keptMutex_;
    std::unordered_multimap<const char*, sqlite3_stmt*> kept_;
};

// Takes back every change unless it is committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& database_;
    bool isCommitted_ = false;
};

}  // namespace gorvex::backend
