// A back end in a throw-away home folder, with a few stand-in assets and a clock that moves only when told.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "backend/service.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/device/test_device.h"

namespace gorvex::backend {

using Lines = std::vector<std::string>;

// Builds the body that the game's endpoint takes: the whole request text travels as one encoded
// form field.
inline std::string FormOf(std::string_view request) {
    return Text::FormEncode({{"os", "1"}, {"request", std::string(request)}});
}

// The order of the fields matters: options takes its paths from folder and its clock from now, and
// service is built from options in the constructor's body. Destruction runs backwards, so the
// service is gone before its folder.
class BackendTest : public testing::Test {
protected:
    BackendTest() {
        WriteAsset("tables/collection.json", R"({"sets": ["a", "2b", "3d"]})");
        WriteAsset("tables/collection/a.json", R"({"isLimited": false})");
        WriteAsset("tables/collection/2b.json", R"({"isLimited": true})");
        WriteAsset("tables/collection/3d.json", R"({"isLimited": true})");
        WriteAsset("bundles/a.zip", "set a");
        Restart();
    }

    // The old service is destroyed before the new one is built on the same home, so what survives
    // is what was on disk. If the start throws, service is left empty.
    void Restart() { service.emplace(options); }

    void WriteAsset(const std::string& name, std::string_view text) const {
        Files::WriteText(options.assets / name, text);
    }

    // Needs a service in place, as the path comes from it.
    void Operate(std::string_view settings) { Files::WriteText(service->operatorPath(), settings); }

    Response Post(std::string path, std::string body) {
        return service->Handle(
            {.method = "POST", .path = std::move(path), .body = std::move(body), .origin = "http://127.0.0.1:9"});
    }

    // The lines of the reply to an exchange whose own lines are given, each ending in a line feed.
    Lines Exchange(std::string_view user, std::string_view lines, std::string_view version = "3.1.0") {
        const Response response =
            Post("/gorvex.php", FormOf(fmt::format("@APPVER,{}\n@USERID,{}\n{}@EOF", version, user, lines)));
        EXPECT_EQ(response.status, Status::Ok) << response.body;
        return Text::Split(response.body, '\n');
    }

    std::string DatabaseBytes() const { return Files::ReadText(options.home / "server/gorvex.sqlite"); }

    test::TempFolder folder;
    // Three in the morning UTC is noon in Japan, the time by which the operator's dates are read.
    DateTime now{2026, 1, 1, 3};
    // The clock reads now at each call, so a test that changes now moves the time of a service
    // already running.
    Options options = {.home = folder.path() / "home",
                       .assets = folder.path() / "assets",
                       .utcTicks = [this] { return now.ticks(); },
                       .durable = false};
    std::optional<Service> service;
};

}  // namespace gorvex::backend
