/*
 * Exercises the big number type through its public members: reading and writing decimal text,
 * arithmetic, ordering and hashing, copies and moves, short display text and float ratios.
 * Expected values are literals or come from small helpers that multiply up from 1 or from 64-bit
 * limbs, so large operands need not go through the parser. Since the checks lean on == and
 * ToString, a fault in either can fail tests on other subjects too. The random tests use fixed
 * seeds, so a failing round comes back on the next run.
 */
#include "core/BigInteger.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace tw::game {
namespace {

BigInteger Big(const char* text) { return BigInteger(std::string_view(text)); }

BigInteger PowerOfTen(int exponent) {
    BigInteger value = 1;
    for (int i = 0; i < exponent; ++i) {
        value = value * 10;
    }
    return value;
}

// 20479 is the largest exponent that works; one more doubling passes the size limit and throws.
BigInteger PowerOfTwo(int exponent) {
    BigInteger value = 1;
    for (int i = 0; i < exponent; ++i) {
        value = value * 2;
    }
    return value;
}

// Turns a thrown error into its text so that it can be compared in one line. When nothing is
// thrown, the marker differs from the expected messages, so the comparison fails and says why.
template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// ---- parsing ----------------------------------------------------------------------------------

struct ParseCase {
    const char* text;
    const char* value;
};

TEST(BigIntegerParse, AcceptsTrimmedTextCutsFractionAndNormalisesZero) {
    // Outer white space is trimmed, and everything from the first dot after a digit or a minus
    // sign is dropped unread, so "12.x" gives 12 and "1.2.3" gives 1. An empty text or a lone
    // minus counts as zero. The text 18446744073709551615 is 2^64 - 1, the largest value of one
    // 64-bit limb, and the one after it needs a second limb.
    const ParseCase cases[] = {
        {"42", "42"},
        {"  42  ", "42"},
        {"\t42\r\n", "42"},
        {"42.99", "42"},
        {"-7", "-7"},
        {"-7.9", "-7"},
        {"5.", "5"},
        {"1.2.3", "1"},
        {"12.x", "12"},
        {"000123", "123"},
        {"", "0"},
        {"   ", "0"},
        {"-", "0"},
        {"-0", "0"},
        {"-000", "0"},
        {"-.5", "0"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "18446744073709551616"},
        {"-340282366920938463463374607431768211456", "-340282366920938463463374607431768211456"},
        {"0000000000000000000000000000001", "1"},
    };
    for (const ParseCase& c : cases) {
        const BigInteger value = Big(c.text);
        EXPECT_EQ(value.ToString(), c.value) << "text \"" << c.text << "\"";
    }
    EXPECT_FALSE(Big("-0").IsNegative());
    EXPECT_EQ(Big("-0"), BigInteger::Zero);
}

TEST(BigIntegerParse, RejectsAnyOtherCharacter) {
    // A dot needs a digit or a minus before it: ".5" is rejected here although "-.5" reads as 0
    // above. White space is accepted only at the ends. The last two texts place the bad character
    // right after 8 and 16 digits, where a reader that takes digits in blocks could miss it.
    const char* cases[] = {"+5", "4 2", ".5",    "1e3",       "--5",
                           "5-", "abc", "1,000", "0x1",       "-+1",
                           ".",  " . ", "4\t2",  "12345678x", "1234567812345678-"};
    for (const char* text : cases) {
        EXPECT_EQ(MessageOf([&] { (void)Big(text); }), "Invalid numeric string.") << "text \"" << text << "\"";
    }
    EXPECT_THROW((void)Big("+5"), BigIntegerException);
}

TEST(BigIntegerParse, DecimalTextRoundTripsAtEverySize) {
    std::mt19937_64 rng(20240601);
    for (int round = 0; round < 400; ++round) {
        const int digits = 1 + static_cast<int>(rng() % (round < 300 ? 80 : 1500));
        std::string text = rng() % 2 != 0 ? "-" : "";
        // No leading zero, otherwise ToString could not give back the same text.
        text += static_cast<char>('1' + rng() % 9);
        while (static_cast<int>(text.size()) < digits + (text[0] == '-' ? 1 : 0)) {
            text += static_cast<char>('0' + rng() % 10);
        }
        const BigInteger value(text);
        EXPECT_EQ(value.ToString(), text);
        EXPECT_EQ(value.Length(), digits);
    }
}

// ---- exact values -----------------------------------------------------------------------------

TEST(BigIntegerArithmetic, HandCheckedValues) {
    const BigInteger two64 = Big("18446744073709551616");
    EXPECT_EQ(BigInteger(4294967296) * BigInteger(4294967296), two64);
    EXPECT_EQ(two64 * two64, Big("340282366920938463463374607431768211456"));
    EXPECT_EQ(PowerOfTwo(200).ToString(), "1606938044258990275541962092341162602522202993782792835301376");
    EXPECT_EQ((PowerOfTwo(200) * PowerOfTwo(200)).ToString(),
              "2582249878086908589655919172003011874329705792829223512830659356540647622016841194629645353280137"
              "831435903171972747493376");

    BigInteger factorial = 1;
    for (int i = 2; i <= 30; ++i) {
        factorial = factorial * i;
    }
    EXPECT_EQ(factorial.ToString(), "265252859812191058636308480000000");
    EXPECT_EQ(factorial / 30, Big("8841761993739701954543616000000"));

    EXPECT_EQ(Big("18446744073709551615") + 1, two64);  // carry out of a limb
    EXPECT_EQ(two64 - 1, Big("18446744073709551615"));  // borrow into a limb
    // 2^128 - 1 is (2^64 - 1)(2^64 + 1), so the quotient is exact and fills one limb with ones.
    EXPECT_EQ(Big("340282366920938463463374607431768211455") / Big("18446744073709551617"),
              Big("18446744073709551615"));
    EXPECT_EQ(PowerOfTen(40) / 7, Big("1428571428571428571428571428571428571428"));
    EXPECT_EQ(PowerOfTwo(200) / Big("12345678901234567890123"), Big("130161982756436057243974045149555016803"));
    // The magnitude of the smallest int64 is 2^63, which int64 cannot hold, so negating it before
    // widening would overflow. The largest uint64 on the next line must not be taken for -1.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

struct SignCase {
    std::int64_t a;
    std::int64_t b;
    std::int64_t sum;
    std::int64_t difference;
    std::int64_t product;
    std::int64_t quotient;
};

// Small values carry the sign rules; the same table lifted past 2^64 checks the multi-limb paths.
TEST(BigIntegerArithmetic, SignRulesAndTruncationTowardZero) {
    // Quotients are cut toward zero, not rounded down: -7 / 2 is -3. No b is zero, so each row can
    // be divided.
    const SignCase cases[] = {
        {7, 2, 9, 5, 14, 3}, {-7, 2, -5, -9, -14, -3}, {7, -2, 5, 9, -14, -3},  {-7, -2, -9, -5, 14, 3},
        {1, 2, 3, -1, 2, 0}, {-1, 2, 1, -3, -2, 0},    {5, 7, 12, -2, 35, 0},   {-5, -7, -12, 2, 35, 0},
        {0, 5, 5, -5, 0, 0}, {0, -5, -5, 5, 0, 0},     {6, -6, 0, 12, -36, -1}, {-6, -6, -12, 0, 36, 1},
    };
    // 10^30 is above 2^64, so lifted non-zero operands need at least two limbs, and a factor
    // common to both sides leaves the cut quotient the same: 7 * 10^30 over 2 * 10^30 is still 3.
    const BigInteger lift = PowerOfTen(30);
    for (const SignCase& c : cases) {
        const BigInteger a = c.a;
        const BigInteger b = c.b;
        EXPECT_EQ(a + b, BigInteger(c.sum)) << c.a << " + " << c.b;
        EXPECT_EQ(a - b, BigInteger(c.difference)) << c.a << " - " << c.b;
        EXPECT_EQ(a * b, BigInteger(c.product)) << c.a << " * " << c.b;
        EXPECT_EQ(a / b, BigInteger(c.quotient)) << c.a << " / " << c.b;
        EXPECT_EQ((a * lift) / (b * lift), BigInteger(c.quotient)) << c.a << " / " << c.b << " lifted";
        // Zero results are never negative, however they are reached.
        for (const BigInteger& r : {a + b, a - b, a * b, a / b, (a * lift) - (a * lift)}) {
            if (r.IsZero()) {
                EXPECT_FALSE(r.IsNegative());
                EXPECT_EQ(r.ToString(), "0");
            }
        }
    }
}

TEST(BigIntegerArithmetic, DivisionByZeroThrowsWithInnerError) {
    for (const BigInteger& a : {BigInteger(5), BigInteger(0), PowerOfTen(100), BigInteger(-3)}) {
        try {
            (void)(a / BigInteger::Zero);
            ADD_FAILURE() << "no error for " << a << " / 0";
        } catch (const BigIntegerException& e) {
            EXPECT_STREQ(e.what(), "Cannot divide by zero.");
            // Rethrowing a null exception_ptr is undefined, so the test stops here if there is no
            // inner error.
            ASSERT_TRUE(e.InnerException());
            EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::domain_error);
        }
    }
}

// Values made of extreme limbs (all ones, top bit only, zero) reach the rare correction steps of
// long division and every carry path.
BigInteger FromLimbs(const std::vector<std::uint64_t>& limbs) {
    // 2^64 does not fit in a uint64, so it is reached by adding 1 to the largest one as a big
    // number.
    const BigInteger base = BigInteger(std::numeric_limits<std::uint64_t>::max()) + 1;
    BigInteger value = 0;
    // The lowest limb comes first in the vector, so the walk starts at the back: {1, 2} becomes 2
    // * 2^64 + 1.
    for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
        value = value * base + BigInteger(*it);
    }
    return value;
}

// One kind in four is a small value from -1000 to 999; two have 1 to 7 limbs and the last 1 to 20.
// Twenty limbs are 1280 bits, so the products in the identities stay far below the 20480-bit limit
// and do not run into the overflow error.
BigInteger RandomValue(std::mt19937_64& rng) {
    const std::uint64_t kind = rng() % 4;
    if (kind == 0) {
        // The cast comes before the subtraction, because in unsigned arithmetic a remainder below
        // 1000 would wrap round.
        return BigInteger(static_cast<std::int64_t>(rng() % 2000) - 1000);
    }
    std::vector<std::uint64_t> limbs(1 + rng() % (kind == 3 ? 20 : 7));
    for (std::uint64_t& limb : limbs) {
        switch (rng() % 5) {
            case 0: limb = ~std::uint64_t{0}; break;
            case 1: limb = 0; break;
            case 2: limb = std::uint64_t{1} << 63; break;
            default: limb = rng(); break;
        }
    }
    const BigInteger magnitude = FromLimbs(limbs);
    return rng() % 2 != 0 ? BigInteger::Zero - magnitude : magnitude;
}

BigInteger Abs(const BigInteger& v) { return v.IsNegative() ? BigInteger::Zero - v : v; }

TEST(BigIntegerArithmetic, AlgebraicIdentitiesOverRandomValues) {
    std::mt19937_64 rng(77);
    for (int round = 0; round < 3000; ++round) {
        const BigInteger a = RandomValue(rng);
        const BigInteger b = RandomValue(rng);
        const BigInteger c = RandomValue(rng);
        SCOPED_TRACE("a=" + a.ToString() + " b=" + b.ToString());
        EXPECT_EQ((a + b) - b, a);
        EXPECT_EQ(a - b, BigInteger::Zero - (b - a));
        EXPECT_EQ(a * b, b * a);
        EXPECT_EQ(a * (b + c), a * b + a * c);
        EXPECT_EQ((a < b), (a - b).IsNegative());
        EXPECT_EQ((a == b), (a - b).IsZero());
        EXPECT_EQ(BigInteger(a.ToString()), a);
        if (!b.IsZero()) {
            EXPECT_EQ((a * b) / b, a);
            const BigInteger q = a / b;
            const BigInteger r = a - q * b;
            // A remainder smaller than the divisor that has the sign of a leaves just one possible
            // quotient, so these two checks pin a / b down. For -7 / 2 the quotient is -3 and the
            // remainder -1.
            EXPECT_LT(Abs(r), Abs(b));
            EXPECT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative()) << "remainder " << r;
        }
    }
}

TEST(BigIntegerArithmetic, ResultsBeyondTheLimitFail) {
    // The largest magnitude is 65536^1280 - 1 = 2^20480 - 1, which has 6166 digits.
    const BigInteger half = PowerOfTwo(20479);
    // Doubling half - 1 and adding 1 gives 2^20480 - 1 without passing through 2^20480, which
    // would throw.
    const BigInteger max = (half - 1) * 2 + 1;
    EXPECT_EQ(max.Length(), 6166);
    EXPECT_EQ(max.ToString().substr(0, 10), "1242542345");
    EXPECT_EQ(BigInteger(max.ToString()), max);
    EXPECT_EQ(BigInteger::Zero - max + max, BigInteger::Zero);

    const std::string kTooLarge = "Result exceeds the largest big number.";
    EXPECT_EQ(MessageOf([&] { (void)(max + 1); }), kTooLarge);
    EXPECT_EQ(MessageOf([&] { (void)(BigInteger::Zero - max - 1); }), kTooLarge);
    EXPECT_EQ(MessageOf([&] { (void)(half * 2); }), kTooLarge);
    EXPECT_EQ(MessageOf([&] { (void)(half * half); }), kTooLarge);
    EXPECT_THROW((void)(max * max), BigIntegerException);

    std::string text = max.ToString();  // ends in 5, so 2^20480 only changes the last digit
    ASSERT_EQ(text.back(), '5');
    text.back() = '6';
    EXPECT_EQ(MessageOf([&] { (void)BigInteger(text); }), kTooLarge);
    EXPECT_EQ(MessageOf([&] { (void)BigInteger(std::string(7000, '9')); }), kTooLarge);
    // Leading zeros do not count against the limit.
    EXPECT_EQ(BigInteger(std::string(7000, '0') + "12"), BigInteger(12));
}

// ---- comparison, equality, storage ------------------------------------------------------------

TEST(BigIntegerCompare, OrdersBySignThenMagnitude) {
    const BigInteger two64 = PowerOfTwo(64);
    // Strictly increasing.
    const std::vector<BigInteger> ordered = {BigInteger::Zero - two64 * two64,
                                             BigInteger::Zero - two64,
                                             BigInteger::Zero - (two64 - 1),
                                             BigInteger(-5),
                                             BigInteger(-3),
                                             BigInteger::Zero,
                                             BigInteger(3),
                                             BigInteger(5),
                                             two64 - 1,
                                             two64,
                                             two64 + 1,
                                             two64 * two64};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE(ordered[i].ToString() + " vs " + ordered[j].ToString());
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
            EXPECT_EQ(ordered[i] > ordered[j], i > j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i] != ordered[j], i != j);
            EXPECT_EQ(ordered[i].Equals(ordered[j]), i == j);
        }
    }
}

// Equal values must hash alike or the set would miss them. "-0" has to find 0, " 42.5 " the 42 it
// is cut to, and 10^200 itself after a multiplication and a division by 7.
TEST(BigIntegerCompare, EqualValuesHashAlikeHoweverBuilt) {
    const BigInteger big = PowerOfTen(200);
    std::unordered_set<BigInteger> set = {BigInteger(0), BigInteger(42), big};
    EXPECT_TRUE(set.contains(Big("-0")));
    EXPECT_TRUE(set.contains(Big(" 42.5 ")));
    EXPECT_TRUE(set.contains((big * 7) / 7));
    EXPECT_FALSE(set.contains(BigInteger(-42)));
    EXPECT_EQ(BigInteger(5).Hash(), ((big + 5) - big).Hash());  // a heap value shrunk back inline
}

TEST(BigIntegerStorage, CopiesAndMovesKeepValuesAtEverySize) {
    for (const BigInteger& original : {BigInteger(-12), PowerOfTen(60), BigInteger::Zero - PowerOfTen(500)}) {
        BigInteger copy(original);
        EXPECT_EQ(copy, original);
        BigInteger moved(std::move(copy));
        EXPECT_EQ(moved, original);
        copy = moved;  // the moved-from value is still assignable
        EXPECT_EQ(copy, original);
        BigInteger assigned = 7;
        assigned = std::move(moved);
        EXPECT_EQ(assigned, original);
        const BigInteger& self = assigned;
        assigned = self;  // self-assignment keeps the value
        EXPECT_EQ(assigned, original);
        // Changing the value in place also shows that no storage is shared: if original had
        // changed along with it, the next line would fail.
        assigned += BigInteger::One;
        EXPECT_EQ(assigned - 1, original);
    }
    EXPECT_EQ(BigInteger::Zero, BigInteger(0));
    EXPECT_EQ(BigInteger::One, BigInteger(1));
    EXPECT_EQ(BigInteger::Two, BigInteger(2));
    EXPECT_EQ(BigInteger::Ten, BigInteger(10));
    EXPECT_EQ(BigInteger(-1).GetSign(), Sign::Negative);
    EXPECT_EQ(BigInteger(0).GetSign(), Sign::Positive);
}

// ---- text -------------------------------------------------------------------------------------

TEST(BigIntegerText, LengthCountsMagnitudeDigits) {
    EXPECT_EQ(BigInteger(0).Length(), 1);
    EXPECT_EQ(BigInteger(9).Length(), 1);
    EXPECT_EQ(BigInteger(-10).Length(), 2);
    // 10^19 - 1 and 10^19 both fit in one limb but differ in length, so the digits cannot be read
    // off the limb count. 2^64 has 20 digits as well, with two limbs.
    EXPECT_EQ((PowerOfTen(19) - 1).Length(), 19);
    EXPECT_EQ(PowerOfTen(19).Length(), 20);
    EXPECT_EQ(PowerOfTwo(64).Length(), 20);
    EXPECT_EQ(PowerOfTen(60).Length(), 61);
    EXPECT_EQ((BigInteger::Zero - PowerOfTen(290)).Length(), 291);
}

struct CustomCase {
    BigInteger value;
    const char* text;
};

TEST(BigIntegerText, CustomStringAbbreviatesByGroupsOfThree) {
    // For a text of L characters, fewer than 4 are printed as they are and more than 60 give
    // "full". Otherwise suffix number (L + 2) / 3 - 1 is used: 1234567 has L 7, so the second,
    // "m", with the leading 1234 shown as 1.23. Rounding does not move to the next suffix: 999999
    // stays 1000.00k. -500 has L 4 and so becomes -0.50k, though -99 is printed in full. For
    // 1004999 the lead is 1004, and the 999 behind it has no part in the rounding.
    const CustomCase cases[] = {
        {0, "0"},
        {999, "999"},
        {-99, "-99"},
        {1000, "1.00k"},
        {1234, "1.23k"},
        {999999, "1000.00k"},
        {1234567, "1.23m"},
        {123456789, "123.46m"},
        {PowerOfTen(15), "1.00aa"},
        {PowerOfTwo(64), "18.45ab"},
        {PowerOfTen(60) - 1, "1000.00ao"},
        {PowerOfTen(60), "full"},
        {PowerOfTen(300), "full"},
        // The minus sign is one of the L characters.
        {-500, "-0.50k"},
        {-5000, "-5.00k"},
        {-999, "-1.00k"},
        {BigInteger::Zero - PowerOfTen(58), "-10.00ao"},
        {BigInteger::Zero - PowerOfTen(59), "full"},
        // Two decimals with halves away from zero, as the device shows a float of up to six digits.
        {1005, "1.01k"},
        {-1005, "-1.01k"},
        {1004999, "1.00m"},
    };
    for (const CustomCase& c : cases) {
        EXPECT_EQ(c.value.CustomString(), c.text) << "value " << c.value;
    }
}

TEST(BigIntegerText, CustomStringSuffixPerGroup) {
    const char* suffixes[] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                              "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};
    for (int group = 1; group <= 19; ++group) {
        const std::string suffix = suffixes[group - 1];
        // 10^(3 * group) is the smallest value of its group; the next line takes one with the most
        // digits, 3 * group + 3. In the last group that is 60 digits, the longest text that still
        // gets a suffix.
        EXPECT_EQ(PowerOfTen(3 * group).CustomString(), "1.00" + suffix);
        EXPECT_EQ((PowerOfTen(3 * group + 2) * 3 + 4).CustomString(), "300.00" + suffix);
    }
}

// ---- ratios -----------------------------------------------------------------------------------

struct RatioCase {
    BigInteger value;
    // The divisor. Zero is allowed here and gives FLT_MAX instead of an error.
    BigInteger fenmu;
    float expected;
};

TEST(BigIntegerRatio, DivideFloatMatchesFloatingPointQuotient) {
    // 10^300 has 301 digits, which puts its multiples on the path that works from leading digits.
    // There 456 * 10^300 over 2 * 10^299 is 2280, and a ratio of 1e-5 survives while 1e-6 comes
    // out as 0.
    const BigInteger big = PowerOfTen(300);
    const RatioCase cases[] = {
        {7, 7, 1.0f},
        {big * 3 + 1, big * 3 + 1, 1.0f},
        {0, 123, 0.0f},
        {1, 3, static_cast<float>(1.0 / 3.0)},
        {2, 3, static_cast<float>(2.0 / 3.0)},
        {3, 1, 3.0f},
        {-1, 4, -0.25f},
        {PowerOfTen(40) + 1, PowerOfTen(41), 0.1f},
        {PowerOfTen(50), 1, FLT_MAX},  // above the float range: the largest float
        {5, 0, FLT_MAX},               // division by zero
        // At least 291 digits: three significant digits of the smaller value.
        {big * 123, big * 1000, 0.123f},
        {big * 123 + 999, big * 1000, 0.123f},
        {big * 456, big / 10 * 2, 2280.0f},
        {big, big * 100000, 1e-5f},
        {big, big * 1000000, 0.0f},
    };
    for (const RatioCase& c : cases) {
        EXPECT_FLOAT_EQ(c.value.DivideFloat(c.fenmu), c.expected)
            << c.value.Length() << " digits / " << c.fenmu.Length();
    }
    EXPECT_EQ(big.DivideFloat(big), 1.0f);
}

// The two halves split the work by order: the first takes a value up to fenmu, the second a value
// from fenmu up. Equal values are accepted by both and give 1, and the first throws
// invalid_argument when called on the wrong side.
TEST(BigIntegerRatio, HalvesRejectTheWrongOrder) {
    EXPECT_EQ(MessageOf([] { (void)BigInteger(5).DivideFloatLessOne(BigInteger(4)); }),
              "fenmu should greater than current number.");
    EXPECT_EQ(MessageOf([] { (void)BigInteger(4).DivideFloatOverOne(BigInteger(5)); }),
              "fenmu must less than current number");
    EXPECT_THROW((void)BigInteger(5).DivideFloatLessOne(BigInteger(4)), std::invalid_argument);
    EXPECT_FLOAT_EQ(BigInteger(4).DivideFloatLessOne(BigInteger(4)), 1.0f);
    EXPECT_FLOAT_EQ(BigInteger(4).DivideFloatOverOne(BigInteger(4)), 1.0f);
}

// Where the text-prefix formula would read past a text or count "-" as a digit, the ratio still
// comes out right (and clamped like every other out-of-range ratio).
TEST(BigIntegerRatio, LongValuesWithSignsOrShortDivisorsStayCorrect) {
    const BigInteger big = PowerOfTen(300);
    EXPECT_FLOAT_EQ((BigInteger::Zero - big * 123).DivideFloat(big * 1000), -0.123f);
    EXPECT_FLOAT_EQ((big * 456).DivideFloat(BigInteger::Zero - big / 10 * 2), -2280.0f);
    EXPECT_FLOAT_EQ((BigInteger::Zero - big * 1000).DivideFloat(BigInteger::Zero - big * 123), 8.130081f);
    EXPECT_EQ(big.DivideFloat(BigInteger(7)), FLT_MAX);
    EXPECT_EQ(big.DivideFloat(BigInteger::Zero), FLT_MAX);
    // The clamp keeps the sign of the ratio, for a long value here and for the 51 digits of 10^50
    // on the next line.
    EXPECT_EQ((BigInteger::Zero - big).DivideFloat(BigInteger(1)), -FLT_MAX);
    EXPECT_EQ((BigInteger::Zero - PowerOfTen(50)).DivideFloat(BigInteger(1)), -FLT_MAX);
}

}  // namespace
}  // namespace tw::game
