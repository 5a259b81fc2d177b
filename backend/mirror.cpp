/*
 * Merges reported player state and turns it into the @SET lines that bring a device back to it.
 * Values stay text in the map and are parsed on use, with a fallback for one that is absent or not
 * a number. Absorb builds on Overlay, then puts the summed paid hearts over what Overlay wrote.
 * IsSoundValue checks the forms that RestoreLines relies on, since RULE and CONFIG enter their
 * lines unchanged.
 */
#include "backend/mirror.h"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "backend/wire_text.h"
#include "platform/core/base64.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"

namespace gorvex::backend {
namespace {

constexpr const char* RULE = "RULE";
constexpr const char* CONFIG = "CONFIG";
constexpr const char* NPC_ID = "NPC_ID";
constexpr const char* WIN_CNT = "WIN_CNT";
constexpr const char* HEART_CASE = "HEART_CASE";
constexpr const char* HEART_NUM_FREE = "HEART_NUM_FREE";
constexpr const char* HEART_NUM_PAID = "HEART_NUM_PAID";
constexpr const char* HEART_DATE = "HEART_DATE";
constexpr std::array NUMBER_KEYS = {NPC_ID, WIN_CNT, HEART_CASE, HEART_NUM_FREE, HEART_NUM_PAID};

// Stands in for both the free hearts and the heart case when no number is stored.
constexpr int FRESH_HEARTS = 5;
constexpr size_t MAX_VALUE_LENGTH = 4096;

std::string TextOf(const Mirror& mirror, const char* key) {
    const auto found = mirror.values.find(key);
    return found == mirror.values.end() ? "" : found->second;
}

int NumberOf(const Mirror& mirror, const char* key, int fresh = 0) {
    return Text::TryParseInt(TextOf(mirror, key)).value_or(fresh);
}

}  // namespace

// A heart date alone does not count, while a number key counts even when its value is 0.
bool Mirror::HasProgress() const {
    const auto has = [this](const char* key) { return values.contains(key); };
    return !pictures.empty() || has(RULE) || has(CONFIG) || std::ranges::any_of(NUMBER_KEYS, has);
}

std::vector<std::string> Mirror::RestoreLines() const {
    const DateTime heartTime = DateTime::TryParse(TextOf(*this, HEART_DATE)).value_or(DateTime());
    std::vector<std::string> lines = {
        // Always both stocks: the device zeroes the one that is left out.
        fmt::format("@SET_HEART_FREE,{},{}", NumberOf(*this, HEART_NUM_FREE, FRESH_HEARTS), heartTime.ToString()),
        fmt::format("@SET_HEART_PAID,{}", NumberOf(*this, HEART_NUM_PAID)),
        fmt::format("@SET_HOLDER,{}", NumberOf(*this, HEART_CASE, FRESH_HEARTS)),
        fmt::format("@SET_WIN,{}", NumberOf(*this, WIN_CNT)),
        fmt::format("@SET_NPC,{}", NumberOf(*this, NPC_ID)),
    };
    for (const char* record : {RULE, CONFIG}) {
        if (values.contains(record)) lines.push_back(fmt::format("@SET_{},{}", record, values.at(record)));
    }
    for (const auto& [id, count] : pictures) lines.push_back(fmt::format("@SET_CLCT,{},{}", id, count));
    return lines;
}

void Mirror::Overlay(const Mirror& other) {
    for (const auto& [key, value] : other.values) {
        const bool onlyGrows = key == HEART_CASE || key == WIN_CNT;
        // A missing number counts as 0 here. A win count of 3 stays against a 2 and gives way to a
        // 4; the other keys take the new value even when it is lower.
        if (!onlyGrows || NumberOf(other, key.c_str()) > NumberOf(*this, key.c_str())) values[key] = value;
    }
    for (const auto& [id, count] : other.pictures) pictures[id] = std::max(pictures[id], count);
}

void Mirror::Absorb(const Mirror& other) {
    // Summed before Overlay replaces this side's count: 3 here and 4 there give 7, not 4. The sum
    // of two ints fits in 64 bits, and the cap below keeps the stored text within an int.
    const int64_t paid = int64_t{NumberOf(*this, HEART_NUM_PAID)} + NumberOf(other, HEART_NUM_PAID);
    Overlay(other);
    if (paid > 0) values[HEART_NUM_PAID] = std::to_string(std::min<int64_t>(paid, std::numeric_limits<int>::max()));
}

bool IsSoundValue(const std::string& key, const std::string& value) {
    if (!IsToken(key) || value.size() > MAX_VALUE_LENGTH) return false;
    if (std::ranges::find(NUMBER_KEYS, key) != NUMBER_KEYS.end()) return Text::TryParseInt(value).has_value();
    if (key == HEART_DATE) return DateTime::TryParse(value).has_value();
    // The encoded text itself goes into the restore line, so it must be free of control characters
    // as well as decodable.
    if (key == RULE || key == CONFIG) return !HasControlCharacter(value) && Base64::TryDecode(value).has_value();
    return true;
}

}  // namespace gorvex::backend
