// Stored times: the text form, what reads back, and seconds between two times.
#include <gtest/gtest.h>

#include "core/DateTime.h"

namespace {

using tw::game::DateTime;

// Time parts left out mean midnight. The value() call unwraps what FromParts returns, so callers
// must pass a date and time that exist.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s).value();
}

TEST(DateTime, TextRoundTripsAndTheMinimumIsYearOne) {
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    for (DateTime t : {At(2024, 2, 29, 23, 59, 59), At(1999, 12, 31), At(2000, 3, 1, 0, 0, 1), DateTime::MaxValue}) {
        EXPECT_EQ(DateTime::Parse(t.ToString()), t) << t.ToString();
    }
}

TEST(DateTime, ParseAcceptsTheLooseFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // The date separators must match, so 2024/3/9 reads but 2024-03/10 does not. Single digits and
    // missing seconds are fine, while a part out of range is refused rather than carried over:
    // hour 24 does not become the next day.
    const Case cases[] = {
        {"2024-03-10 12:00:00", At(2024, 3, 10, 12)},
        {"  2024-03-10 12:00:00\n", At(2024, 3, 10, 12)},
        {"2024/3/9 8:05", At(2024, 3, 9, 8, 5)},
        {"2024-03-10T01:02:03", At(2024, 3, 10, 1, 2, 3)},
        {"2024-03-10", At(2024, 3, 10)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-02-30 10:00:00", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-03-10 24:00:00", std::nullopt},
        {"2024-03-10 12:60:00", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"12024-01-01", std::nullopt},
        {"2024-03/10", std::nullopt},
        {"2024-03-10 12:00:00 PM", std::nullopt},
        {"10:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << "'" << c.text << "'";
}

TEST(DateTime, SecondsBetweenTimesCrossMonthsAndYearsAndClampAtTheEnds) {
    EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), 2 * 86400);  // leap year
    EXPECT_EQ(At(2023, 3, 1) - At(2023, 2, 28), 86400);
    EXPECT_EQ(At(2025, 1, 1) - At(2024, 12, 31, 23, 59, 59), 1);
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-1), At(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(3600 * 24 * 366), At(2025, 1, 1));
    // That is 738885 days of 86400 seconds, far past 32 bits, so the difference has to be 64 bits
    // wide.
    EXPECT_EQ(At(2024, 1, 1) - DateTime::MinValue, 63839664000LL);
    // Five seconds above the minimum less ten would fall before year 1, so the result stops at the
    // minimum.
    EXPECT_EQ(At(1, 1, 1, 0, 0, 5).AddSeconds(-10), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddSeconds(1), DateTime::MaxValue);
    EXPECT_LT(DateTime::MinValue, At(1, 1, 1, 0, 0, 1));
}

TEST(DateTime, NowComesFromTheProviderWhenOneIsSet) {
    DateTime fixed = At(2030, 6, 15, 9, 30);
    DateTime::SetNowProvider([fixed] { return fixed; });
    EXPECT_EQ(DateTime::Now(), fixed);
    // The provider is shared by the whole process. An empty one brings the real clock back;
    // without this step later tests would still read 2030.
    DateTime::SetNowProvider({});
    DateTime real = DateTime::Now();
    EXPECT_GE(real.Year(), 2024);
    EXPECT_NE(real, fixed);
}

}  // namespace
