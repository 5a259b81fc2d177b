// What the operator has decided. docs/backend.md describes the file that it is read from.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace gorvex::backend {

// In Japan time, as the app reads it; the end is the first instant after the window.
struct Window {
    DateTime start;
    DateTime end;

    bool Holds(DateTime time) const { return start <= time && time < end; }
};

// Something that players get when they start the app.
struct Delivery {
    std::string id;                  // each player gets an id once; empty: at every start
    std::vector<std::string> users;  // empty: everyone
    Window window;
    std::string text;
};

struct Gift {
    Delivery delivery;
    int hearts = 0;
    int paidHearts = 0;
    int heartCases = 0;
    int wins = 0;
    std::map<std::string, int> pictures;
};

struct HeartEvent {
    std::string title;
    Window window;
};

// The keys of one list entry of the ad server's answer. Every scalar travels as text.
using AdFields = std::map<std::string, std::string>;

struct BannerNetwork {
    AdFields fields;
    std::vector<AdFields> inHouseAds;
};

struct AdLists {
    int reloadTime = 0;
    std::vector<BannerNetwork> banners;
    std::vector<AdFields> interstitials;
    std::vector<AdFields> movies;
};

struct AdSettings {
    int resultSendMode = 0;
    bool analytics = false;
    AdLists main;
    AdLists inHouse;
};

struct Settings {
    std::string minimumVersion;
    std::vector<std::string> suspendedUsers;
    std::vector<Gift> gifts;
    std::vector<Delivery> messages;
    int limitedRotationDays = 0;
    std::map<std::string, Window> limitedWindows;
    std::optional<HeartEvent> heartEvent;
    std::map<std::string, int> prices;
    std::map<std::string, std::string> switches;
    AdSettings ads;
    // The most that the database may take on the disk.
    int64_t databaseBytes = int64_t{1} << 30;
};

// The file that a new home folder starts with.
std::string_view DefaultSettingsText();

// Keys that the text leaves out keep their defaults. Raises on anything that could break a reply.
Settings ParseSettings(std::string_view text);

}  // namespace gorvex::backend
