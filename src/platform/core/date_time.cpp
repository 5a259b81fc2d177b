/*
 * Turns ticks into calendar fields and text, and back. The calendar work is left to std::chrono,
 * by counting whole days from the first day of year 1. Parsing consumes a view of the text from
 * the front, and MakeDay and MakeTimeOfDay judge the numbers found, for the parser as well as for
 * the constructor. A missing number travels as -1, which both of them refuse.
 */
#include "platform/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/device.h"
#include "platform/core/text.h"

namespace gorvex {
namespace {

namespace chrono = std::chrono;

using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

constexpr chrono::sys_days firstDay = chrono::year(1) / 1 / 1;

chrono::year_month_day CalendarDay(int64_t ticks) {
    return firstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

std::optional<DateTime> MakeDay(int year, int month, int day) {
    // Checked as plain numbers first, because chrono's month and day types hold only small values.
    // The calendar's own check below then refuses days such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!date.ok()) return std::nullopt;
    return DateTime((chrono::sys_days(date) - firstDay).count() * TimeSpan::TicksPerDay);
}

std::optional<TimeSpan> MakeTimeOfDay(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return TimeSpan::FromSeconds((hour * 60 + minute) * 60 + second);
}

class DateParser {
public:
    explicit DateParser(std::string_view text) : rest_(Text::Trim(text)) {}

    std::optional<DateTime> Parse() {
        const auto day = Day();
        if (!day || rest_.empty()) return day;
        if (!Skip(" T")) return std::nullopt;
        const auto time = TimeOfDay();
        // Read even when the time failed, which is harmless as both are tested before use.
        // Whatever neither could consume leaves rest_ filled and fails the parse.
        const auto offset = Offset();
        if (!time || !offset || !rest_.empty()) return std::nullopt;
        // Local time minus offset is UTC: 09:00+09:00 becomes 00:00, and 20:00-05:00 becomes 01:00
        // of the next day.
        return *day + TimeSpan{time->ticks - offset->ticks};
    }

private:
    static constexpr int missing = -1;

    std::optional<DateTime> Day() {
        // Each call moves rest_ forward, so the fields must be read in separate statements, in
        // this order.
        const int year = Number(4);
        const int month = Skip("-/") ? Number(2) : missing;
        const int day = Skip("-/") ? Number(2) : missing;
        return MakeDay(year, month, day);
    }

    std::optional<TimeSpan> TimeOfDay() {
        const int hour = Number(2);
        const int minute = Skip(":") ? Number(2) : missing;
        // Seconds may be left out, but a colon with no digit behind it gives -1 and is refused.
        const int second = Skip(":") ? Number(2) : 0;
        auto time = MakeTimeOfDay(hour, minute, second);
        if (time && Skip(".")) {
            // ".25" adds 2 * 1,000,000 and 5 * 100,000 ticks. After seven digits the unit is 0, so
            // further ones are consumed without effect.
            for (int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10) time->ticks += Number(1) * unit;
        }
        return time;
    }

    std::optional<TimeSpan> Offset() {
        Skip(" ");
        // The sign is noted before Skip removes it. Text without an offset counts as UTC already.
        const int sign = rest_.starts_with('-') ? -1 : 1;
        if (Skip("Z") || !Skip("+-")) return TimeSpan{};
        const int hour = Number(2);
        Skip(":");
        auto offset = MakeTimeOfDay(hour, Number(2), 0);
        if (offset) offset->ticks *= sign;
        return offset;
    }

    int Number(int maxDigits) {
        if (!AtDigit()) return missing;
        int value = 0;
        // Stopping at maxDigits lets "+0900" split into 09 and 00 without a colon.
        for (; maxDigits > 0 && AtDigit(); --maxDigits, rest_.remove_prefix(1)) value = value * 10 + (rest_[0] - '0');
        return value;
    }

    bool Skip(std::string_view anyOf) {
        if (rest_.empty() || anyOf.find(rest_[0]) == std::string_view::npos) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool AtDigit() const { return !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; }

    std::string_view rest_;
};

// Nothing is returned for a letter that stands for no field, which tells ToString to copy it.
std::optional<int> Field(DateTime time, char letter) {
    switch (letter) {
        case 'y': return time.year();
        case 'M': return time.month();
        case 'd': return time.day();
        case 'H': return time.hour();
        case 'm': return time.minute();
        case 's': return time.second();
        default: return std::nullopt;
    }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto midnight = MakeDay(year, month, day);
    const auto time = MakeTimeOfDay(hour, minute, second);
    if (!midnight || !time) throw std::out_of_range("no such date");
    *this = *midnight + *time;
}

DateTime DateTime::UtcNow() {
    // A clock given in the device's options replaces the system's, when there is a device at all.
    if (Device::exists()) {
        if (const auto& clock = Device::current().options().utcTicks) return DateTime(clock());
    }
    // Count from the system's own epoch first: nanoseconds since year 1 do not fit 64 bits.
    const Ticks sinceEpoch = chrono::floor<Ticks>(chrono::system_clock::now().time_since_epoch());
    // The first day lies before the system's epoch, so its count is negative and subtracting it
    // adds the 719,162 days up to 1970.
    return DateTime((sinceEpoch - firstDay.time_since_epoch()).count());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return DateParser(text).Parse();
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto time = TryParse(text)) return *time;
    throw std::invalid_argument("the text is not a date");
}

int DateTime::year() const {
    return static_cast<int>(CalendarDay(ticks_).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).day()));
}

std::string DateTime::ToString(std::string_view format) const {
    std::string text;
    while (!format.empty()) {
        // Length of the run of equal characters at the front; at the end of the format the search
        // gives npos, which min cuts to what is left.
        const size_t run = std::min(format.find_first_not_of(format[0]), format.size());
        if (const auto field = Field(*this, format[0])) {
            // The run is a least width: for March "M" gives 3 and "MM" gives 03, while "yy" still
            // writes 2024 in full.
            text += fmt::format("{:0{}}", *field, run);
        } else {
            text += format.substr(0, run);
        }
        format.remove_prefix(run);
    }
    return text;
}

}  // namespace gorvex
