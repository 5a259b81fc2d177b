/*
 * Turns the operator's JSON text into a Settings value. ParseSettings lays the text over the
 * built-in defaults, and small readers then each build their part from the merged tree, with
 * ListAt and TableAt applying a reader to every element. A failed check or a value of the wrong
 * JSON type raises out of the whole parse, so a caller gets complete settings or none.
 */
#include "backend/settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/app_version.h"
#include "backend/wire_text.h"

namespace gorvex::backend {
namespace {

using nlohmann::json;

constexpr int MAX_AMOUNT = 1'000'000;
constexpr int MAX_ROTATION_DAYS = 3660;
constexpr int MAX_DATABASE_MIB = 1 << 20;

// Ends the parse with a message that quotes the offending JSON, such as: -1 is not a whole number
// from 0 to 1000000.
void Require(bool isTrue, const json& value, std::string_view expected) {
    if (!isTrue) throw std::runtime_error(fmt::format("{} is not {}", value.dump(), expected));
}

int ReadAmount(const json& value, int most = MAX_AMOUNT) {
    // Negative numbers and fractions, even 5.0, are not unsigned in the parsed JSON. The
    // comparison is made in 64 bits, so 4294967297 is refused here rather than narrowed by the
    // conversion below.
    Require(value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(most), value,
            fmt::format("a whole number from 0 to {}", most));
    return value.get<int>();
}

int AmountAt(const json& object, const char* key, int most = MAX_AMOUNT) {
    return object.contains(key) ? ReadAmount(object[key], most) : 0;
}

// A string loses its quotes, while numbers and truth values keep their JSON spelling. Lists and
// objects are refused.
std::string ReadScalar(const json& value) {
    Require(value.is_primitive(), value, "a text, number or truth value");
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The line protocol has no quoting.
std::string ReadField(const json& value) {
    std::string text = ReadScalar(value);
    Require(text.find(',') == text.npos && !HasControlCharacter(text), value, "free of commas and line breaks");
    return text;
}

DateTime ReadDate(const json& value) {
    const std::optional<DateTime> date = DateTime::TryParse(value.get<std::string>());
    Require(date.has_value(), value, "a date");
    return date.value_or(DateTime());
}

Window ReadWindow(const json& object) {
    // A bound left out takes a far-off date, so an empty object gives a window open from 2000
    // until 9999.
    return {.start = ReadDate(object.value("start", "2000-01-01 00:00:00")),
            .end = ReadDate(object.value("end", "9999-01-01 00:00:00"))};
}

template <class Reader>
auto ListAt(const json& object, const char* key, Reader read) {
    // The decltype only names what the reader returns and calls nothing. A missing key gives an
    // empty list.
    std::vector<decltype(read(object))> list;
    for (const json& element : object.value(key, json::array_t())) list.push_back(read(element));
    return list;
}

template <class Reader>
auto TableAt(const json& object, const char* key, Reader read) {
    std::map<std::string, decltype(read(object))> table;
    for (const auto& [name, value] : object.value(key, json::object_t())) {
        Require(IsToken(name), name, "a plain name");
        table[name] = read(value);
    }
    return table;
}

std::map<std::string, int> AmountsAt(const json& object, const char* key) {
    return TableAt(object, key, [](const json& value) { return ReadAmount(value); });
}

Delivery ReadDelivery(const json& object) {
    return {.id = object.value("id", ""),
            .users = ListAt(object, "users", ReadField),
            .window = ReadWindow(object),
            .text = object.value("text", "")};
}

Gift ReadGift(const json& object) {
    // An empty id means a delivery at every start, which would hand the gift out again and again;
    // a message may do without one.
    Require(!object.value("id", "").empty(), object, "a gift with an id");
    return {.delivery = ReadDelivery(object),
            .hearts = AmountAt(object, "hearts"),
            .paidHearts = AmountAt(object, "paid_hearts"),
            .heartCases = AmountAt(object, "heart_cases"),
            .wins = AmountAt(object, "wins"),
            .pictures = AmountsAt(object, "pictures")};
}

AdFields ReadAdFields(const json& object) {
    AdFields fields;
    for (const auto& [key, value] : object.get<json::object_t>()) {
        // This key holds a list, which ReadScalar would refuse; ReadBannerNetwork reads it
        // separately.
        if (key != "orvane_ads") fields[key] = ReadScalar(value);
    }
    return fields;
}

BannerNetwork ReadBannerNetwork(const json& object) {
    return {.fields = ReadAdFields(object), .inHouseAds = ListAt(object, "orvane_ads", ReadAdFields)};
}

AdLists ReadAdLists(const json& object) {
    return {.reloadTime = AmountAt(object, "reload_time"),
            .banners = ListAt(object, "adnetwork", ReadBannerNetwork),
            .interstitials = ListAt(object, "interstitial", ReadAdFields),
            .movies = ListAt(object, "movie", ReadAdFields)};
}

json SectionAt(const json& object, const char* key) {
    return object.value(key, json::object_t());
}

AdSettings ReadAds(const json& object) {
    return {.resultSendMode = AmountAt(object, "result_send_mode"),
            .analytics = object.value("analytics", false),
            .main = ReadAdLists(SectionAt(object, "main")),
            .inHouse = ReadAdLists(SectionAt(object, "orvane"))};
}

std::optional<HeartEvent> ReadHeartEvent(const json& object) {
    // The defaults hold an empty object here, meaning no event. Once any key is given, a missing
    // title raises.
    if (object.empty()) return std::nullopt;
    return HeartEvent{.title = ReadField(object.at("title")), .window = ReadWindow(object)};
}

// Room for the tables themselves, and for a few players.
int64_t ReadDatabaseBytes(const json& value) {
    Require(value.is_number_unsigned() && value.get<uint64_t>() >= 1 &&
                value.get<uint64_t>() <= static_cast<uint64_t>(MAX_DATABASE_MIB),
            value, fmt::format("a whole number of MiB from 1 to {}", MAX_DATABASE_MIB));
    // Widened to 64 bits before the shift: 1024 MiB becomes 1073741824 bytes, and from 2048 on a
    // 32-bit int would overflow.
    return value.get<int64_t>() << 20;
}

}  // namespace

Settings ParseSettings(std::string_view text) {
    static const json defaults = json::parse(DefaultSettingsText());
    // The defaults are parsed once and patched as a copy, so that later calls start from them
    // unchanged.
    json root = defaults;
    // Objects are merged key by key, lists are replaced whole, and a null removes its key. Prices
    // given with only retry thus keep heart5 at 120, while a null minimum_version makes the lookup
    // below raise.
    root.merge_patch(json::parse(text));
    const json& version = root.at("minimum_version");
    Require(ParseAppVersion(version.get<std::string>()).has_value(), version, "a version");

    const json limited = SectionAt(root, "limited");
    return {.minimumVersion = version.get<std::string>(),
            .suspendedUsers = ListAt(root, "suspended_users", ReadField),
            .gifts = ListAt(root, "gifts", ReadGift),
            .messages = ListAt(root, "messages", ReadDelivery),
            .limitedRotationDays = AmountAt(limited, "rotation_days", MAX_ROTATION_DAYS),
            .limitedWindows = TableAt(limited, "windows", ReadWindow),
            .heartEvent = ReadHeartEvent(SectionAt(root, "heart_event")),
            .prices = AmountsAt(root, "prices"),
            .switches = TableAt(root, "switches", ReadField),
            .ads = ReadAds(SectionAt(root, "ads")),
            .databaseBytes = ReadDatabaseBytes(root.at("database_mib"))};
}

}  // namespace gorvex::backend
