// Hole filling with number patterns, where the pattern comes from data (dictionary texts): a
// precision too long for an int, or values wider than a small buffer, still give whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Format.h"

namespace tw {
namespace {

TEST(FormatPatterns, PrecisionsFromDataNeverThrowOrTruncate) {
    struct Case {
        const char* format;
        FormatArg arg;
        const char* expected;
    } cases[] = {
        {"{0:D3}", FormatArg(7), "007"},
        // Longer than two digits: not a precision but a custom pattern, zero by zero.
        {"{0:D3000000000}", FormatArg(7), "D3000000007"},
        // A pattern without a digit place shows as written.
        {"{0:F99999999999999999999}", FormatArg(5), "F99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string out;
        ASSERT_NO_THROW(out = FormatArgs(c.format, std::vector<FormatArg>{c.arg}));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(FormatPatterns, WideNumbersKeepEveryDigit) {
    // 1e300 has 301 integer digits.
    const std::string fixed = FormatArgs("{0:F99}", std::vector<FormatArg>{FormatArg(1e300)});
    ASSERT_EQ(fixed.size(), 301u + 1 + 99);
    EXPECT_EQ(fixed.substr(0, 5), "10000");
    EXPECT_EQ(fixed.substr(301), "." + std::string(99, '0'));
    const std::string grouped = FormatArgs("{0:N0}", std::vector<FormatArg>{FormatArg(-1e300)});
    EXPECT_EQ(grouped.size(), 1u + 301 + 100);  // the sign, the digits and a comma every three
    EXPECT_EQ(grouped.substr(0, 5), "-1,00");
    const std::string custom = FormatArgs("{0:0.0000}", std::vector<FormatArg>{FormatArg(-1e300)});
    EXPECT_EQ(custom.size(), 1u + 301 + 5);
}

}  // namespace
}  // namespace tw
