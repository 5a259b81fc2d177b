// The ad server's protocol, and the result log with its file and its uploads.
#include "ad_game.h"
#include "ads/client/connector_get_ad_network.h"
#include "platform/core/files.h"
#include "platform/services/unattended_desktop.h"
#include "support/net/scripted_server.h"

namespace gorvex::test {
namespace {

using namespace std::string_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

std::string Pack(const PackValue& value) {
    return std::string(AsText(EncodeMessagePack(value)));
}

// Builds a whole answer around the given banner entries. Two of its texts are checked further
// down: "2" is read as the mode Stop, and "soon" is no number, so the reload time comes out as 0.
std::string Banners(const PackList& entries) {
    return Pack({PackMap{{"result_send_mode", {"2"}}, {"adnetwork", {entries}}, {"reload_time", {"soon"}}}});
}

ConnectorGetAdNetwork& Fetch(AdGame& game) {
    auto& connector = game.ads().node().Add<ConnectorGetAdNetwork>();
    game.RunRoutine(connector.Connect("orvane"));
    return connector;
}

TEST(AdClient, EncodesInTheFormsThatTheServerExpects) {
    // The values lie on both sides of the size limits. 127 and -32 fit one byte; -33 needs the
    // 8-bit form d0, 128 the signed 16-bit form d1 and 32768 the 32-bit form d2. A text of 31
    // bytes keeps its length in the lead byte (a0 + 1f = bf), while 32 bytes need the 16-bit
    // length after da. The s suffix keeps the zero bytes, at which a plain literal would end.
    const std::pair<PackValue, std::string> cases[] = {
        {{127}, "\x7f"},
        {{-32}, "\xe0"},
        {{-33}, "\xd0\xdf"},
        {{128}, "\xd1\x00\x80"s},
        {{32768}, "\xd2\x00\x00\x80\x00"s},
        {{std::string(31, 'x')}, "\xbf" + std::string(31, 'x')},
        {{std::string(32, 'x')}, "\xda\x00\x20"s + std::string(32, 'x')},
    };
    for (const auto& [value, bytes] : cases) EXPECT_EQ(Pack(value), bytes);
}

TEST(AdClient, SendsItsKeysInOrder) {
    ScriptedServer server;
    server.SetAnswer({.body = "\x80"});
    AdGame game({.screen = {1080, 2340}, .serverUrl = server.url()});
    EXPECT_TRUE(Fetch(game).success());
    game.log().OnFinishReloadBanner(BannerId::None, false);
    game.Run(0.2);

    // The literals are split where a hex escape meets a character that is itself a hex digit: in
    // one piece, \xa8 and the first letter of app_code would be read as one number.
    const std::string common =
        "\xa8"
        "app_code\xabgorvexprime\xa7ver_lib\xa5"
        "2.0.2\xa7os_code\x01\xa7ver_app\xa5"
        "3.1.0\xaaver_engine";
    const auto received = server.received();
    ASSERT_THAT(received, SizeIs(2));
    EXPECT_EQ(received[0].path, "/ads/production/index.php/get_adnetwork");
    // The lead byte counts the keys, 8a for ten here and 86 for six in the upload, so a key added
    // or dropped shows at once. The screen size goes out high byte first: 1080 is 04 38 and 2340
    // is 09 24.
    EXPECT_THAT(received[0].body, StartsWith("\x8a" + common));
    EXPECT_THAT(received[0].body,
                EndsWith("ad_type\xa6orvane\xacscreen_width\xd1\x04\x38\xadscreen_height\xd1\x09\x24"));
    EXPECT_THAT(received[1].body, StartsWith("\x86" + common));
    EXPECT_THAT(received[1].body, EndsWith("\xa6result\x91\x82\xabresult_type\x02\xa7"
                                           "ad_code\xa4None"));
}

TEST(AdClient, SkipsUnknownNetworksAndReadsNilAsText) {
    ScriptedServer server;
    std::string body =
        Banners({{PackMap{{"ad_code", {"ADMOB"}}}},
                 {PackMap{{"ad_code", {"nend"}}, {"priority", {"3"}}, {"api_key", {"?"}}, {"spot_id", {"12"}}}}});
    // Turns the text "?" into nil. Two bytes become one, but the map still holds as many values,
    // so no count before it has to change.
    body.replace(body.find("\xa1?"), 2, "\xc0");
    server.SetAnswer({.body = body});
    AdGame game({.serverUrl = server.url()});
    const auto& answer = Fetch(game);
    ASSERT_TRUE(answer.success());
    ASSERT_THAT(answer.adInfos, SizeIs(1));
    EXPECT_EQ(TextAt(answer.adInfos[0].parameter, 0), "null");
    EXPECT_EQ(std::get<int>(answer.adInfos[0].parameter[1]), 12);
    EXPECT_EQ(answer.reloadTime, 0);
}

TEST(AdClient, AFaultyResponseFailsAsAWhole) {
    // The bodies fail at different depths: nothing to read, a byte of the wrong kind (60 is the <
    // of the page and also the number sent as reload_time), a root that is no map, a size far
    // beyond the data, nesting too deep, an entry that is no map, and a missing spot_id.
    const std::pair<std::string, std::string> cases[] = {
        {"", "insufficient"},
        {"<html>", "not support responce object=60"},
        {"\x90", "a map"},
        {"\xdd\xff\xff\xff\xff", "array size"},
        {std::string(100'000, '\x91'), "depth"},
        {Pack({PackMap{{"reload_time", {60}}}}), "not support responce object=60"},
        {Banners({{"nend"}}), "a map"},
        {Banners({{PackMap{{"ad_code", {"nend"}}, {"priority", {"3"}}, {"api_key", {"k"}}}}}), "spot_id"},
    };
    ScriptedServer server;
    AdGame game({.serverUrl = server.url()});
    for (const auto& [body, error] : cases) {
        server.SetAnswer({.body = body});
        EXPECT_FALSE(Fetch(game).success());
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr(error)));
    }
    EXPECT_EQ(game.log().resultSendMode, AdConfig::ResultSendMode::Stop) << "what was applied stays";

    server.SetAnswer({.body = "\x80" + std::string(Connector::maxResponseSize, ' ')});
    EXPECT_FALSE(Fetch(game).success());
}

TEST(AdClient, AStalledFetchFailsAfterThirtySeconds) {
    ScriptedServer server;
    server.SetAnswer({.stalls = true});
    AdGame game({.serverUrl = server.url()});
    game.waitsForTransfers = false;
    // The answer never arrives, so only the client's own limit can end this routine. A failed
    // fetch still leaves the manager initialized.
    game.RunRoutine(game.manager()._GetAdNetwork());
    EXPECT_TRUE(game.manager().isInitialized());
    EXPECT_NEAR(Time::now(), 30, 0.2);
}

TEST(AdResultLog, UploadsEveryTimeAndMirrorsAnalytics) {
    AdGame game;
    game.Init(R"("analytics": true)");
    // The back end answers nothing while it is inspected, so the first upload is still under way at the others.
    game.server().service().Inspect([&](backend::Records&) {
        game.log().OnClickBanner(BannerId::Orvane);
        game.log().OnClickBanner(BannerId::Orvane);
        game.log().OnFinishShowInterstitial(InterstitialId::NendFullBoard, false);
    });
    game.Run(0.5);
    // Two clicks but one counted: the second came while the first was being uploaded and stays in
    // the list. The interstitial goes up by itself, so the banner's upload does not hold it back.
    EXPECT_EQ(game.ServerCount("banner", "orvane", 3), 1);
    EXPECT_THAT(game.log().results(), SizeIs(1)) << "recorded after its list was copied";
    EXPECT_EQ(game.ServerCount("interstitial", "nend_full", 2), 1);
    const auto event = std::pair("interstitial_failed"s, Desktop::EventParameters{{"ad_network", "nendfullboard"}});
    EXPECT_THAT(UnattendedDesktop::current().analyticsEvents, Contains(event));
}

TEST(AdResultLog, UploadsInBatchesAtAHundredOnResumeAndAtTheNextStart) {
    AdGame game;
    game.Init(R"("result_send_mode": 1)");
    const auto recordAndCount = [&](int records) {
        for (int i = 0; i < records; ++i) game.log().OnClickInterstitial(InterstitialId::AdMob);
        game.Run(0.2);
        return game.ServerCount("interstitial", "admob", 3);
    };
    // In this mode 99 records wait and the hundredth sends them all. Record 101 waits for the
    // resume. Record 102 waits past the relaunch, so it must come back from the file before Init
    // can send it.
    EXPECT_EQ(recordAndCount(99), 0);
    EXPECT_EQ(recordAndCount(1), 100);
    EXPECT_EQ(recordAndCount(1), 100);
    game.Pause();
    game.Resume();
    EXPECT_EQ(recordAndCount(0), 101);
    EXPECT_EQ(recordAndCount(1), 101);
    game.Relaunch();
    game.RunRoutine(game.ads().Init());
    EXPECT_EQ(recordAndCount(0), 102);
}

TEST(AdResultLog, RecordsNothingWhenStopped) {
    AdGame game;
    // Mode 2 outranks the analytics setting: the click reaches neither the server, nor the file,
    // nor analytics.
    game.Init(R"("result_send_mode": 2, "analytics": true)");
    game.log().OnClickBanner(BannerId::AdMob);
    game.Run(0.2);
    EXPECT_EQ(game.ServerCount("banner", "admob", 3), 0);
    EXPECT_FALSE(Files::Exists(AdResult::path()));
    EXPECT_THAT(UnattendedDesktop::current().analyticsEvents, IsEmpty());
}

TEST(AdResultLog, KeepsEverythingInItsFileWhenOneUploadIsRefused) {
    ScriptedServer server;
    server.SetAnswer({.body = Pack({PackMap{{"result_send_mode", {"3"}}}})});
    server.SetAnswer({.status = 500}, "/ads/production/index.php/exec_ad_result_movie");
    // On loopback an upload may be answered within the call that records its event: the banner's waits until the
    // movie is recorded too, or it would rightly be taken alone and dropped.
    const std::string bannerPath = "/ads/production/index.php/exec_ad_result";
    server.SetAnswer({.stalls = true}, bannerPath);
    AdGame game({.serverUrl = server.url()});
    game.log().OnClickBanner(BannerId::AdMob);
    game.log().OnShowMovie(MovieId::Nend);
    server.SetAnswer({.body = Pack({PackMap{{"result_send_mode", {"3"}}}})}, bannerPath);
    game.Run(0.5);
    game.log().OnFinishShowInterstitial(InterstitialId::AppLovin, true);
    game.Run(0.5);
    // The banner's record is still here although its upload was answered well, because the movie's
    // got status 500: the records of one round are dropped together or not at all. The
    // interstitial recorded later joins them.
    const Bytes file{1, 0, 0, 0, 3, 4, 1, 0, 0, 0, 3, 5, 3, 0, 1, 0, 0, 0, 1, 3};
    EXPECT_EQ(Files::Read(AdResult::path()), file);

    game.Relaunch();
    EXPECT_THAT(game.log().resultsInterstitial(), SizeIs(1));

    // Without its last byte the file cannot be read whole, so none of it is used: the list is
    // empty, the mode is EveryTime again, the file is deleted and one error is reported.
    Files::Write(AdResult::path(), ByteSpan(file).first(file.size() - 1));
    game.Relaunch();
    EXPECT_THAT(game.log().results(), IsEmpty());
    EXPECT_EQ(game.log().resultSendMode, AdConfig::ResultSendMode::EveryTime);
    EXPECT_FALSE(Files::Exists(AdResult::path()));
    EXPECT_THAT(game.TakeErrors(), SizeIs(1));
}

}  // namespace
}  // namespace gorvex::test
