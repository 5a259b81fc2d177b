// The local back end's requests, through the same handler that its sockets use, on a fresh server for each input.
// A request that the server cannot take must get 400 or 413; a 500 means that it fell over its own assumptions.
//
// Input: a byte that picks the endpoint and the body's form, then the body. For the path of its own, the path
// comes first and ends at a line feed; for the operator's file, the file comes first and ends at a NUL.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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

// A service's first start makes its database's tables, which took most of an input's time. A fresh home folder
// therefore starts from the files of one service that was started once and never asked anything: empty tables.
const std::filesystem::path& Untouched(const backend::Options& options) {
    static const std::filesystem::path folder = [&] {
        backend::Options first = options;
        first.home = Home().path() / "untouched";
        backend::Service{first};
        return first.home;
    }();
    return folder;
}

}  // namespace
}  // namespace gorvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    fuzz::Input input(data, size);
    const fuzz::Endpoint& endpoint = fuzz::endpoints[input.Choice(fuzz::endpoints.size())];
    const std::filesystem::path home = fuzz::Home().path() / "home";
    std::filesystem::remove_all(home);
    const backend::Options options = {
        .home = home, .utcTicks = [] { return DateTime(2026, 1, 1, 3).ticks(); }, .durable = false};
    std::filesystem::copy(fuzz::Untouched(options), home, std::filesystem::copy_options::recursive);
    std::optional<backend::Service> service;
    service.emplace(options);

    backend::Request request{.method = endpoint.method, .path = endpoint.path, .origin = "http://127.0.0.1:9"};
    if (request.method.empty()) {
        // The file is read again whenever it changes, so a new service takes it in before the request.
        Files::WriteText(service->operatorPath(), input.Part());
        service.emplace(options);
        request.method = "POST";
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
