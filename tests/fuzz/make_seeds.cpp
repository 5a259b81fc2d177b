// Writes the seed corpus of every fuzzer from what the game and its back end really write and send:
//     build/debug/bin/fuzz_make_seeds tests/fuzz/corpus
// Each seed is named after what it holds, so that running this again replaces the seeds and leaves the regression
// cases (crash-*, named by the fuzzer) alone.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ads/client/pack_value.h"
#include "backend/service.h"
#include "kit/global_data.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/purchase_result.h"
#include "progress/win_count_manager.h"
#include "save_records.h"
#include "selfplay/computer_table.h"
#include "server/play_log_manager.h"
#include "support/net/scripted_server.h"
#include "support/scene/scene_driver.h"
#include "sync/connection_boot.h"
#include "sync/connection_hikitugi.h"
#include "sync/connection_sned_game_data.h"

namespace gorvex::fuzz {
namespace {

namespace fs = std::filesystem;

// The chosen byte goes ahead of the payload because the fuzz targets read their choice from the
// front of the input. A first of 4 with "abc" makes a seed of four bytes.
void WriteSeed(const fs::path& folder, const std::string& name, uint8_t first, std::string_view rest) {
    fs::create_directories(folder);
    // Building the string by count keeps a choice of 0 as a real zero byte at the front.
    std::string bytes(1, static_cast<char>(first));
    bytes += rest;
    Files::WriteText(folder / name, bytes);
}

// Changes the player's state through the managers, then collects the files that the run left in
// its data folder. The run is stopped before the first file is read.
void SaveFiles(const fs::path& out) {
    test::SceneDriver driver;
    driver.Show([](Node&) {});
    Life::instance().useLife();
    Life::instance().BuyCase();
    Life::instance().Buy(5);
    CollectionManager::instance().AddItem("a_1", 2);
    CollectionManager::instance().Save();
    PurchaseResult::instance().Add({.resultCode = "Success", .productId = "heart5", .receipt = "receipt"});
    WinCountManager::instance().SetWinCount(3);
    PlayLogManager::instance().Add("PLAY,4/5+0");
    GlobalData& global = GlobalData::instance();
    global.rule.playerNum = 5;
    global.rule.Save();
    global.config.soundVolumeBgm = 0.5f;
    global.config.Save();
    driver.Stop();

    const fs::path data = driver.device.options.home / "data";
    // The index becomes the seed's first byte, which save_files.cpp masks with 0x7f and takes
    // modulo the number of records. CollectionManager::LABEL sits at index 6, so its seed starts
    // with 6 and picks that record again.
    for (size_t index = 0; index < records.size(); ++index) {
        const Record& record = records[index];
        const fs::path file = data / record.label;
        // The two older kinds live in the preference store rather than in files of their own, and
        // a record that this run did not write has no file to read.
        if (record.kind == Kind::OldBinary || record.kind == Kind::OldXml || !fs::exists(file)) continue;
        const std::string bytes = Files::ReadText(file);
        // The fuzzer puts the CRC-32 before a framed body itself.
        const std::string_view body = record.kind == Kind::Framed ? std::string_view(bytes).substr(8) : bytes;
        // filename() drops the folder from a label such as preferences/preferences.json, so that
        // seed is called 26-preferences.json and stays directly in save_files.
        WriteSeed(out / "save_files", fmt::format("{}-{}", index, file.filename().string()), index, body);
    }
}

void ResumeLogs(const fs::path& out) {
    for (const int32_t seed : {1, 7}) {
        // These are ceilings, not exact lengths: the loop also stops at END_ROUND. The small ones
        // can cut a round off in the middle, while 100000 leaves room to reach its end.
        for (const int steps : {40, 200, 100000}) {
            ComputerTable table;
            GxRuleNew rule;
            rule.playerNum = seed == 1 ? 4 : 5;
            table.StartRound(rule, seed);
            // The body is empty because process() in the condition plays the round on. The step
            // count is tested first, so a limit of 40 means at most 40 calls.
            for (int step = 0; step < steps && table.game.process() != GxGame::Phase::END_ROUND; ++step) {
            }
            // A first byte of 0 picks the newest version in the table of resume_log.cpp.
            WriteSeed(out / "resume_log", fmt::format("seed{}-steps{}", seed, steps), 0,
                      AsText(table.game.CreateResumeData()));
        }
    }
}

// What the app sends and the back end answers, exchange by exchange.
void Exchanges(const fs::path& out) {
    // Declared before the service, so that it is destroyed after it and the server's home outlasts
    // its user.
    test::TempFolder folder;
    backend::Service service({.home = folder.path() / "server", .durable = false});
    test::SceneDriver driver;
    driver.Show([](Node&) {});
    Life::instance().useLife();
    PurchaseResult::instance().Add({.resultCode = "Success", .productId = "heart5", .receipt = "receipt"});
    CollectionManager::instance().AddItem("a_1", 2);

    // Runs one exchange without a network: the request goes straight to the service, and both
    // sides are kept under the same name. Receive comes last, so the next exchange starts from the
    // state that this reply left.
    const auto exchange = [&]<class Exchange>(Exchange& connection, const std::string& name, uint8_t index) {
        const std::string lines = connection.Prepare();
        const backend::Response reply = service.Handle({.method = "POST",
                                                        .path = "/gorvex.php",
                                                        .body = Text::FormEncode({{"os", "1"}, {"request", lines}}),
                                                        .origin = "http://127.0.0.1:9"});
        WriteSeed(out / "backend_requests", name, 0, lines);
        // The index must match the exchange's place in the table of server_replies.cpp, or the
        // reply would be read by another exchange. That is why "code" has 4 and "transfer" 3,
        // although the code is fetched first.
        WriteSeed(out / "server_replies", name, index, reply.body);
        connection.Receive(reply.body);
    };
    Node& node = driver.root().AddChild("Exchanges");
    exchange(node.Add<ConnectionBoot>(), "boot", 0);
    exchange(node.Add<ConnectionSnedGameData>(), "upload", 1);
    exchange(node.Add<ConnectionRestore>(), "restore", 2);
    exchange(node.Add<ConnectionGetHikitugiCode>(), "code", 4);
    auto& transfer = node.Add<ConnectionHikitugi>();
    // The address has to be set before the lambda calls Prepare, in the same order as in
    // server_replies.cpp.
    transfer.Address("ABCDEF123456", "name");
    exchange(transfer, "transfer", 3);

    using namespace Orvane::Ad;
    for (const char* adType : {"", "orvane"}) {
        const PackValue request{PackMap{{"app_code", {"gorvexprime"}}, {"os_code", {1}}, {"ad_type", {adType}}}};
        const Bytes body = EncodeMessagePack(request);
        const backend::Response reply = service.Handle({.method = "POST",
                                                        .path = "/ads/production/index.php/get_adnetwork",
                                                        .body = std::string(AsText(body)),
                                                        .origin = "http://127.0.0.1:9"});
        const std::string name = fmt::format("adnetwork{}", adType);
        WriteSeed(out / "backend_requests", name, 3, AsText(body));
        WriteSeed(out / "ad_answers", name, *adType ? 1 : 0, reply.body);
    }
    // The zero byte at the end is the default separator of Input::Part, which returns the text
    // before it and drops the byte itself.
    WriteSeed(out / "backend_requests", "operator", 10, Files::ReadText(service.operatorPath()) + '\0');
    driver.Stop();
}

// Both seeds hold the same archive and differ only in their first byte.
void Bundles(const fs::path& out) {
    const std::string zip = test::MakeZip({{"a.png", test::MakePng(3, 2)}, {"b.png", test::MakePng(1, 1)}});
    WriteSeed(out / "bundles", "two-pictures", 0, zip);
    WriteSeed(out / "bundles", "two-pictures-cached", 1, zip);
}

}  // namespace
}  // namespace gorvex::fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // SaveFiles and Exchanges each make a driver of their own, which is stopped and destroyed
    // before the next step begins.
    gorvex::fuzz::SaveFiles(out);
    gorvex::fuzz::ResumeLogs(out);
    gorvex::fuzz::Exchanges(out);
    gorvex::fuzz::Bundles(out);
    return 0;
}
