// The local back end's requests, through the same handler that its sockets use, on a server as new for each input.
// A request that the server cannot take must get 400 or 413; a 500 means that it fell over its own assumptions.
//
// Input: a byte that picks the endpoint and the body's form, then the body. For the path of its own, the path
// comes first and ends at a line feed; for the operator's file, the file comes first and ends at a NUL.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "backend/service.h"
#include "fuzz_input.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/device/test_device.h"

namespace gorvex::fuzz {
namespace {

struct Endpoint {
    const char* method;
    const char* path;
    bool isGameForm;  // the body is the request lines, sent in the form field as the app does
};

const std::array endpoints{
    Endpoint{"POST", "/gorvex.php", true},
    Endpoint{"POST", "/gorvex.php", false},
    Endpoint{"POST", "/dev/gorvex.php", true},
    Endpoint{"POST", "/ads/production/index.php/get_adnetwork", false},
    Endpoint{"POST", "/ads/staging/index.php/exec_ad_result", false},
    Endpoint{"POST", "/ads/development/index.php/exec_ad_result_movie", false},
    Endpoint{"POST", "/ads/production/index.php/exec_ad_result_interstitial", false},
    Endpoint{"GET", "/time", false},
    Endpoint{"GET", "", false},         // the path is the input's
    Endpoint{"POST", "", false},        // the path is the input's
    Endpoint{"", "/gorvex.php", true},  // the operator's file is the input's
};

const test::TempFolder& Home() {
    static const test::TempFolder home;
    return home;
}

backend::Options OptionsAt(const std::filesystem::path& home) {
    return {.home = home, .utcTicks = [] { return DateTime(2026, 1, 1, 3).ticks(); }, .durable = false};
}

// Making a database's tables took most of an input's time, so one service serves every input, and each finds it as a
// new one: with every table emptied, and its operator's file and the settings read from it back at their defaults.
class SteadyService {
public:
    SteadyService() : service_(OptionsAt(Home().path() / "steady")), tables_(nullptr, sqlite3_close) {
        sqlite3* opened = nullptr;
        const auto file = service_.operatorPath().parent_path() / "gorvex.sqlite";
        if (sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        tables_.reset(opened);
        sqlite3_stmt* names = nullptr;
        sqlite3_prepare_v2(opened, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &names, nullptr);
        std::vector<std::string> tables;
        while (sqlite3_step(names) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
        sqlite3_finalize(names);
        // Kept prepared: compiling the statements again for every input cost more than running them.
        emptying_.push_back(Prepare("BEGIN"));
        for (const std::string& table : tables) {
            if (table != "totals") emptying_.push_back(Prepare(fmt::format("DELETE FROM \"{}\"", table)));
        }
        // A fresh file has every total of all players, at zero; one that is missing is a fault of the service.
        emptying_.push_back(Prepare("DELETE FROM totals WHERE owner != ''"));
        emptying_.push_back(Prepare("UPDATE totals SET entries = 0, bytes = 0"));
        emptying_.push_back(Prepare("COMMIT"));
        sqlite3_exec(opened, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    }

    backend::Service& Fresh() {
        if (hasOwnFile_) {
            // The service reads its file at each request and keeps the last sound settings, so a request has to
            // take the defaults in again; where it goes does not matter.
            Files::WriteText(service_.operatorPath(), backend::DefaultSettingsText());
            service_.Handle({.method = "POST", .path = "/ads/production/index.php/get_adnetwork"});
            hasOwnFile_ = false;
        }
        for (const Statement& statement : emptying_) {
            if (sqlite3_step(statement.get()) != SQLITE_DONE || sqlite3_reset(statement.get()) != SQLITE_OK)
                std::abort();
        }
        return service_;
    }

    // The input's operator's file, which the next request takes in.
    void WriteOperatorFile(std::string_view text) {
        Files::WriteText(service_.operatorPath(), text);
        hasOwnFile_ = true;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    Statement Prepare(const std::string& sql) {
        sqlite3_stmt* made = nullptr;
        if (sqlite3_prepare_v2(tables_.get(), sql.c_str(), -1, &made, nullptr) != SQLITE_OK) std::abort();
        return {made, sqlite3_finalize};
    }

    backend::Service service_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> tables_;
    std::vector<Statement> emptying_;  // finalized before tables_ is closed
    bool hasOwnFile_ = false;
};

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    fuzz::Input input(data, size);
    const fuzz::Endpoint& endpoint = fuzz::endpoints[input.Choice(fuzz::endpoints.size())];
    static fuzz::SteadyService steady;
    backend::Service& service = steady.Fresh();
    backend::Request request{.method = endpoint.method, .path = endpoint.path, .origin = "http://127.0.0.1:9"};
    if (request.method.empty()) {
        steady.WriteOperatorFile(input.Part());
        request.method = "POST";
    }
    if (request.path.empty()) request.path = input.Part('\n');
    request.body = endpoint.isGameForm ? Text::FormEncode({{"os", "1"}, {"request", std::string(input.RestText())}})
                                       : std::string(input.RestText());
    const backend::Response response = service.Handle(request);
    if (response.status == backend::Status::ServerError) {
        std::fprintf(stderr, "500 for %s %s\n", request.method.c_str(), request.path.c_str());
        std::abort();
    }
    return 0;
}
