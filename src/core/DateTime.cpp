/*
 * Converts between calendar fields, text and one count of seconds since 0001-01-01 00:00:00. Parse
 * and the system-clock path of Now both end in FromParts, which checks the ranges before it builds
 * a value. Year, Month and Day run the day conversion backwards on each call. Day numbers inside
 * the helpers count from 1970-01-01, so kMinDays is subtracted on the way in and added back on the
 * way out.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tw::game {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The month term gives the days before a month counted from March: April is month 1, and (153
    // + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr std::int64_t kMinDays = DaysFromCivil(1, 1, 1);
constexpr std::int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) - kMinDays) * 86400 + 86399;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1..12, as it indexes the array; FromParts tests the month first and relies on
// short-circuiting.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Built on first use, so a provider can be set even during static initialization elsewhere.
DateTime::NowProvider& Provider() {
    static DateTime::NowProvider p;
    return p;
}

// Reads 1..maxDigits digits; false when there is none.
bool ReadNumber(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
    int n = 0, digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && digits < maxDigits) {
        n = n * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    // A digit left over after maxDigits is a failure: "12345" read with a limit of 4 is refused,
    // not cut to 1234.
    if (digits == 0 || (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')) return false;
    out = n;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

const DateTime DateTime::MinValue{};
const DateTime DateTime::MaxValue{kMaxSeconds};

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) - kMinDays;
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::Now() {
    if (const NowProvider& p = Provider()) return p();
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0. Its seconds may reach 60 for a leap second,
    // which FromParts would refuse, hence the cap at 59.
    return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec > 59 ? 59 : local.tm_sec)
        .value_or(MinValue);
}

void DateTime::SetNowProvider(NowProvider provider) { Provider() = std::move(provider); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadNumber(text, pos, 4, y) || pos >= text.size()) return std::nullopt;
    const char dateSep = text[pos];
    if (dateSep != '-' && dateSep != '/') return std::nullopt;
    ++pos;
    // The second separator must equal the first, so "2024/1-5" is refused.
    if (!ReadNumber(text, pos, 2, mo) || pos >= text.size() || text[pos] != dateSep) return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, d)) return std::nullopt;
    // With no time part, h, mi and s keep their zeros and the result is midnight.
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, h) || pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, mi)) return std::nullopt;
        if (pos < text.size()) {
            if (text[pos] != ':') return std::nullopt;
            ++pos;
            if (!ReadNumber(text, pos, 2, s)) return std::nullopt;
        }
        if (pos != text.size()) return std::nullopt;
    }
    // Only the shape has been checked so far; "2023-02-30" gets this far and is refused by
    // FromParts.
    return FromParts(y, mo, d, h, mi, s);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(m_Seconds / 86400 + kMinDays).year); }
int DateTime::Month() const { return CivilFromDays(m_Seconds / 86400 + kMinDays).month; }
int DateTime::Day() const { return CivilFromDays(m_Seconds / 86400 + kMinDays).day; }

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Both tests compare with the room left instead of adding first, so even extreme 64-bit
    // arguments cannot overflow. At 10 seconds, adding -11 gives MinValue.
    if (seconds < -m_Seconds) return MinValue;
    if (seconds > 0 && seconds > kMaxSeconds - m_Seconds) return MaxValue;
    return DateTime(m_Seconds + seconds);
}

}  // namespace tw::game
