// Dates and spans as 64-bit ticks of 100 ns, dates counted from 0001-01-01. A date carries no zone, and nothing here
// depends on the host's zone or locale.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gorvex {

struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double seconds) { return {static_cast<int64_t>(seconds * TicksPerSecond)}; }
    static constexpr TimeSpan FromMinutes(int64_t minutes) { return {minutes * TicksPerMinute}; }
    static constexpr TimeSpan FromHours(int64_t hours) { return {hours * TicksPerHour}; }
    static constexpr TimeSpan FromDays(int64_t days) { return {days * TicksPerDay}; }

    constexpr double totalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double totalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double totalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    constexpr DateTime() = default;
    // Ticks outside the years 1 to 9999 are taken as the nearest end, so a damaged record cannot overflow a sum.
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > maxTicks ? maxTicks : ticks) {}
    // Raises for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(maxTicks); }

    // The device's clock. It also serves as the local time.
    static DateTime UtcNow();

    // Reads year-month-day (with "-" or "/"), then optionally a blank or "T" and hour:minute[:second[.fraction]].
    // Leading zeros are optional. A closing "Z" or offset ("+09:00") gives the time in UTC.
    static std::optional<DateTime> TryParse(std::string_view text);
    static DateTime Parse(std::string_view text);

    constexpr int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    constexpr int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    constexpr int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    constexpr int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    // Midnight of the same day.
    constexpr DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }

    constexpr DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    constexpr DateTime AddMinutes(int64_t minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    constexpr DateTime AddHours(int64_t hours) const { return *this + TimeSpan::FromHours(hours); }
    constexpr DateTime AddDays(int64_t days) const { return *this + TimeSpan::FromDays(days); }

    // A run of y, M, d, H, m or s gives that field with at least as many digits; everything else is copied.
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

    constexpr DateTime operator+(TimeSpan span) const { return DateTime(ticks_ + span.ticks); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(ticks_ - span.ticks); }
    constexpr TimeSpan operator-(DateTime other) const { return {ticks_ - other.ticks_}; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr int64_t maxTicks = 3'155'378'975'999'999'999;

    int64_t ticks_ = 0;
};

}  // namespace gorvex
