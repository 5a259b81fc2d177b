// A thin hold on SQLite. Statements are literals and every value is bound, so no request can shape SQL text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace gorvex::backend {

struct Sql {
    consteval Sql(const char* literal) : text(literal) {}  // NOLINT(google-explicit-constructor)
    const char* text;
};

class Database {
public:
    using Value = std::variant<int64_t, std::string_view>;
    using Row = std::vector<std::string>;

    explicit Database(const std::filesystem::path& file);

    // Each raises when SQLite refuses.
    void RunScript(Sql script);
    std::vector<Row> Run(Sql statement, std::initializer_list<Value> values = {});
    std::vector<std::string> Column(Sql query, std::initializer_list<Value> values);

private:
    void Check(bool isGood) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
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
