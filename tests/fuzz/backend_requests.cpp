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
#include <optional>
#include <string>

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

// Making a database's tables took most of an input's time, so one service serves every input that leaves its
// operator's file alone, and each such input finds it as a new one: with every table emptied.
class SteadyService {
public:
    SteadyService() : service_(OptionsAt(Home().path() / "steady")), tables_(nullptr, sqlite3_close) {
        sqlite3* opened = nullptr;
        const auto file = service_.operatorPath().parent_path() / "gorvex.sqlite";
        if (sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        tables_.reset(opened);
        sqlite3_stmt* names = nullptr;
        sqlite3_prepare_v2(opened, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &names, nullptr);
        while (sqlite3_step(names) == SQLITE_ROW) {
            emptying_ +=
                fmt::format("DELETE FROM \"{}\";", reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
        }
        sqlite3_finalize(names);
        emptying_ = "BEGIN;" + emptying_ + "COMMIT;";
        sqlite3_exec(opened, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    }

    backend::Service& Fresh() {
        if (sqlite3_exec(tables_.get(), emptying_.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        return service_;
    }

private:
    backend::Service service_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> tables_;
    std::string emptying_;
};

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    fuzz::Input input(data, size);
    const fuzz::Endpoint& endpoint = fuzz::endpoints[input.Choice(fuzz::endpoints.size())];
    std::optional<backend::Service> own;
    backend::Service* service = nullptr;
    backend::Request request{.method = endpoint.method, .path = endpoint.path, .origin = "http://127.0.0.1:9"};
    if (request.method.empty()) {
        // A service of its own on a fresh home folder. The file is read again whenever it changes, so a new service
        // takes it in before the request.
        const std::filesystem::path home = fuzz::Home().path() / "home";
        std::filesystem::remove_all(home);
        own.emplace(fuzz::OptionsAt(home));
        Files::WriteText(own->operatorPath(), input.Part());
        own.emplace(fuzz::OptionsAt(home));
        service = &*own;
        request.method = "POST";
    } else {
        static fuzz::SteadyService steady;
        service = &steady.Fresh();
    }
    if (request.path.empty()) request.path = input.Part('\n');
    request.body = endpoint.isGameForm ? Text::FormEncode({{"os", "1"}, {"request", std::string(input.RestText())}})
                                       : std::string(input.RestText());
    const backend::Response response = service->Handle(request);
    if (response.status == backend::Status::ServerError) {
        std::fprintf(stderr, "500 for %s %s\n", request.method.c_str(), request.path.c_str());
        std::abort();
    }
    return 0;
}
