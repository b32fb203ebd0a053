#pragma once
// A local wall-clock date and time to the second: how the save store keeps boost, tool and
// cooldown start times ("yyyy-MM-dd HH:mm:ss"). No zone is attached; differences are plain
// seconds between wall-clock readings.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw::game {

class DateTime {
public:
    // 0001-01-01 00:00:00, what an absent stored time reads as.
    constexpr DateTime() = default;

    static const DateTime MinValue;
    static const DateTime MaxValue;  // 9999-12-31 23:59:59

    // Nothing when a part is out of range (month 13, February 30, hour 24 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    // The current local time, from the provider when one is set (tests step it by hand).
    static DateTime Now();
    using NowProvider = std::function<DateTime()>;
    // An empty provider brings the system clock back.
    static void SetNowProvider(NowProvider provider);

    // "yyyy-MM-dd HH:mm:ss" as written, and the looser forms people and other tools write:
    // "/" for "-", one-digit fields, a "T" before the time, no seconds, or no time at all.
    // Surrounding white space is ignored. Nothing when the text is not such a date.
    static std::optional<DateTime> Parse(std::string_view text);
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_Seconds % 86400 / 3600); }
    int Minute() const { return static_cast<int>(m_Seconds % 3600 / 60); }
    int Second() const { return static_cast<int>(m_Seconds % 60); }

    // Clamped to MinValue .. MaxValue.
    DateTime AddSeconds(std::int64_t seconds) const;
    // Seconds from b to a (negative when a is earlier). From MinValue to today this is about
    // 6.4e10: keep it in 64 bits.
    friend std::int64_t operator-(const DateTime& a, const DateTime& b) { return a.m_Seconds - b.m_Seconds; }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    constexpr explicit DateTime(std::int64_t secondsSinceMin) : m_Seconds(secondsSinceMin) {}
    std::int64_t m_Seconds = 0;
};

}  // namespace tw::game
