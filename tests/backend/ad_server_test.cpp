/*
 * Posts MessagePack bodies to the ad server's paths and checks both what it answers and what it
 * counts. A query is packed with the app code, sent, and its answer unpacked to JSON, while the
 * counts are read straight from the service's records. Results are counted by kind, network and
 * type, and an upload is taken whole or refused whole.
 */
#include <nlohmann/json.hpp>

#include "backend_fixture.h"

namespace gorvex::backend {
namespace {

using nlohmann::json;

std::string Packed(json query) {
    // emplace leaves a key that is already there, which lets a test below send another app code.
    query.emplace("app_code", "gorvexprime");
    std::string body;
    json::to_msgpack(query, body);
    return body;
}

json Result(int type, const char* code) {
    return {{"result_type", type}, {"ad_code", code}};
}

class AdServer : public BackendTest {
protected:
    Response Send(const std::string& name, std::string body) {
        return Post("/ads/production/index.php/" + name, std::move(body));
    }

    json Ask(const std::string& name, const json& query) { return json::from_msgpack(Send(name, Packed(query)).body); }

    int Count(const char* kind, const char* network, int type) {
        return service->Inspect([&](Records& records) { return records.AdResultCount(kind, network, type); });
    }
};

TEST_F(AdServer, ListsTheNetworksOfBothAdTypesInTextsOnly) {
    const json main = Ask("get_adnetwork", {{"ad_type", ""}});
    for (const char* list : {"adnetwork", "interstitial", "movie"}) EXPECT_GE(main.at(list).size(), 3U) << list;
    for (const json& scalar : main.flatten()) EXPECT_TRUE(scalar.is_string()) << scalar;

    const json ads = Ask("get_adnetwork", {{"ad_type", "orvane"}}).at("adnetwork").at(0).at("orvane_ads");
    ASSERT_EQ(ads.size(), 2U);
    EXPECT_EQ(ads[0].at("image_url"), "http://127.0.0.1:9/banners/gallery.zip");

    // The operator's file changes only what it names: the number 1 and true both go out as the
    // text "1", the movie list is emptied, and the banner list stays.
    Operate(R"({"ads": {"result_send_mode": 1, "analytics": true, "main": {"movie": []}}})");
    const json changed = Ask("get_adnetwork", {{"ad_type", ""}});
    EXPECT_EQ(changed.at("result_send_mode"), "1");
    EXPECT_EQ(changed.at("analytics"), "1");
    EXPECT_EQ(changed.at("movie"), json::array());
    EXPECT_EQ(changed.at("adnetwork"), main.at("adnetwork"));
}

TEST_F(AdServer, CountsResultsByKind) {
    const json results = {{"result", {Result(1, "nend"), Result(1, "nend"), Result(2, "None")}}};
    EXPECT_EQ(Ask("exec_ad_result", results).at("result_send_mode"), "0");
    // One element needs json::array, since braces around a single value may give that value and
    // not a list of one.
    Ask("exec_ad_result_movie", {{"result", json::array({Result(3, "nend")})}});
    Ask("exec_ad_result_interstitial", results);
    EXPECT_EQ(Count("banner", "nend", 1), 2);
    EXPECT_EQ(Count("movie", "nend", 1), 0);
    EXPECT_EQ(Count("movie", "nend", 3), 1);
    EXPECT_EQ(Count("interstitial", "None", 2), 1);
}

TEST_F(AdServer, AMalformedUploadCountsNothing) {
    const std::string sound = Packed({{"result", json::array({Result(1, "nend")})}});
    // Besides broken bytes (c1 is one that MessagePack leaves unused), some bodies put a sound
    // result next to a bad one, such as type 4: the sound one must not be counted either.
    const std::string bodies[] = {
        "",
        sound.substr(0, sound.size() - 1),
        sound + "x",
        std::string(100'000, '\x91'),
        "\xdd\xff\xff\xff\xff",
        "\xc9\xff\xff\xff\xff",
        "\xc1",
        Packed({{"result", "none"}}),
        Packed({{"result", {Result(1, "nend"), Result(4, "nend")}}}),
        Packed({{"result", {Result(1, "nend"), 5}}}),
        Packed({{"app_code", "other"}, {"result", json::array({Result(1, "nend")})}}),
    };
    for (const std::string& body : bodies) EXPECT_EQ(Send("exec_ad_result", body).status, Status::BadRequest);
    EXPECT_EQ(Count("banner", "nend", 1), 0);
}

}  // namespace
}  // namespace gorvex::backend
