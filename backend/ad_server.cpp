/*
 * Answers the app's ad requests: the path picks between handing out lists and taking results, and
 * an unknown path gets NotFound before the body is looked at. Decode checks the MessagePack body
 * and unpacks it, and the helpers then read views into the handle that it returns, which must
 * outlive them. Lists come from the settings and results go to the records, but both answers end
 * with the same two settings. Bad input leaves as MalformedRequest.
 */
#include "backend/ad_server.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "backend/wire_text.h"
#include "platform/core/log.h"

namespace gorvex::backend {
namespace {

using nlohmann::json;

constexpr std::string_view APP_CODE = "gorvexprime";
constexpr std::string_view NETWORK_PATH = "/index.php/get_adnetwork";
constexpr std::pair<std::string_view, std::string_view> RESULT_PATHS[] = {
    {"/index.php/exec_ad_result", "banner"},
    {"/index.php/exec_ad_result_movie", "movie"},
    {"/index.php/exec_ad_result_interstitial", "interstitial"},
};
constexpr uint64_t MAX_RESULT_TYPE = 3;

// A request is a map, which holds an array, which holds maps.
constexpr size_t MAX_DEPTH = 3;
constexpr size_t MAX_KEYS = 32;
constexpr size_t MAX_VALUES = 1'000'000;

// The decoder reserves room for as many elements as an array claims, so the claims are checked in a dry run first.
struct ShapeCheck : msgpack::null_visitor {
    // The claimed size needs no limit, as the parse fails once the bytes behind the claim run out.
    // An upload's map, its result array and a result's map bring the depth to 3; a fourth level
    // stops the parse.
    bool start_array(uint32_t /*size*/) { return ++depth <= MAX_DEPTH; }
    bool start_map(uint32_t size) { return ++depth <= MAX_DEPTH && size <= MAX_KEYS; }
    bool end_array() { return depth-- > 0; }
    bool end_map() { return depth-- > 0; }
    bool start_map_key() { return ++values <= MAX_VALUES; }
    bool start_array_item() { return ++values <= MAX_VALUES; }

    size_t depth = 0;
    size_t values = 0;
};

msgpack::object_handle Decode(const std::string& body) {
    ShapeCheck check;
    size_t end = 0;
    try {
        // Bytes after the first value are refused too, since end then falls short of the size.
        if (msgpack::parse(body.data(), body.size(), end, check) && end == body.size()) {
            return msgpack::unpack(body.data(), body.size());
        }
    } catch (const msgpack::unpack_error&) {
        throw MalformedRequest("MessagePack beyond the limits");
    }
    throw MalformedRequest("not MessagePack of the expected shape");
}

std::string_view TextOf(const msgpack::object& text) {
    return {text.via.str.ptr, text.via.str.size};
}

// An entry whose value has another type is passed over, so of duplicate keys the first with the
// right type wins: with result_type given as text and then as 2, the result is 2. A negative
// number has a type of its own, so it is not found as POSITIVE_INTEGER.
const msgpack::object& ValueAt(const msgpack::object& map, std::string_view key, msgpack::type::object_type type) {
    if (map.type == msgpack::type::MAP) {
        for (const msgpack::object_kv& entry : std::span(map.via.map.ptr, map.via.map.size)) {
            const bool isKey = entry.key.type == msgpack::type::STR && TextOf(entry.key) == key;
            if (isKey && entry.val.type == type) return entry.val;
        }
    }
    throw MalformedRequest("no sound " + std::string(key));
}

std::string_view TextAt(const msgpack::object& map, std::string_view key) {
    return TextOf(ValueAt(map, key, msgpack::type::STR));
}

// The operator cannot know the port, so an address that begins with a slash is one of this server.
json InHouseAd(AdFields ad, const std::string& origin) {
    // The ad is a copy, so the settings keep their bare paths and each request puts its own origin
    // in front.
    for (auto& [key, value] : ad) {
        if (key.ends_with("_url") && value.starts_with('/')) value.insert(0, origin);
    }
    return ad;
}

json NetworkLists(const AdLists& lists, const std::string& origin) {
    json banners = json::array();
    for (const BannerNetwork& network : lists.banners) {
        json& entry = banners.emplace_back(network.fields);
        // This network gets the key even without in-house ads, as an empty array; for another, the
        // key appears with its first ad.
        if (entry.value("ad_code", "") == "orvane") entry["orvane_ads"] = json::array();
        for (const AdFields& ad : network.inHouseAds) entry["orvane_ads"].push_back(InHouseAd(ad, origin));
    }
    return {{"adnetwork", banners},
            {"reload_time", std::to_string(lists.reloadTime)},
            {"movie", lists.movies},
            {"interstitial", lists.interstitials}};
}

const AdLists& ListsOf(std::string_view adType, const AdSettings& settings) {
    if (adType.empty()) return settings.main;
    if (adType == "orvane") return settings.inHouse;
    throw MalformedRequest("unknown ad_type");
}

void CountResults(const msgpack::object& query, std::string_view kind, Records& records) {
    const msgpack::object_array& results = ValueAt(query, "result", msgpack::type::ARRAY).via.array;
    size_t refused = 0;
    for (const msgpack::object& result : std::span(results.ptr, results.size)) {
        const uint64_t type = ValueAt(result, "result_type", msgpack::type::POSITIVE_INTEGER).via.u64;
        const std::string_view network = TextAt(result, "ad_code");
        // The range is checked before the cast to int, so a huge number cannot wrap into 1 to 3.
        if (type == 0 || type > MAX_RESULT_TYPE || !IsToken(network)) throw MalformedRequest("bad result");
        // A refusal does not fail the upload: it is added up for one warning after the loop.
        refused += records.CountAdResult(kind, network, static_cast<int>(type)) ? 0 : 1;
    }
    if (refused > 0) {
        Log::Warning(fmt::format("Refused {} of the {} {} results: there is no room for the counts of more networks.",
                                 refused, results.size, kind));
    }
}

}  // namespace

Response AnswerAdRequest(std::string_view path, const Request& request, Records& records, const AdSettings& settings) {
    const auto* upload = std::ranges::find_if(RESULT_PATHS, [&](const auto& entry) { return entry.first == path; });
    const bool isUpload = upload != std::end(RESULT_PATHS);
    if (!isUpload && path != NETWORK_PATH) return {.status = Status::NotFound};

    const msgpack::object_handle query = Decode(request.body);
    if (TextAt(*query, "app_code") != APP_CODE) throw MalformedRequest("unknown app_code");

    // Null until the first key is set, which makes it an object, so an upload is answered with
    // just the two settings.
    json answer;
    if (isUpload) {
        CountResults(*query, upload->second, records);
    } else {
        answer = NetworkLists(ListsOf(TextAt(*query, "ad_type"), settings), request.origin);
    }
    answer["result_send_mode"] = std::to_string(settings.resultSendMode);
    answer["analytics"] = settings.analytics ? "1" : "0";

    Response response = {.contentType = "application/msgpack"};
    json::to_msgpack(answer, response.body);
    return response;
}

}  // namespace gorvex::backend
