// BigInteger against GMP on seeded random values: every fixed-width path, carries through every
// limb, heap sizes and the largest number. Values travel between the two as decimal text, so
// parsing and ToString are checked on every case as well.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/BigIntegerLimbs.h"
#include "support/Mpz.h"

namespace tw::game {
namespace {

constexpr int kMaxBits = 20480;  // magnitudes stay below 2^20480

using test::Mpz;

// A magnitude of `limbs` 64-bit limbs built from limbs that make carries and borrows run through
// the whole value (all ones, zero, top bit only, one) mixed with random ones, and a random sign.
void RandomMpz(std::mt19937_64& rng, int limbs, Mpz& out) {
    mpz_set_ui(out.get(), 0);
    Mpz limb;
    for (int i = 0; i < limbs; ++i) {
        std::uint64_t v;
        switch (rng() % 6) {
            case 0: v = ~std::uint64_t{0}; break;
            case 1: v = 0; break;
            case 2: v = std::uint64_t{1} << 63; break;
            case 3: v = 1; break;
            default: v = rng(); break;
        }
        // The top limb stays non-zero so that the size is the one asked for.
        if (i == 0 && v == 0) {
            v = rng() | 1;
        }
        mpz_mul_2exp(out.get(), out.get(), 64);
        mpz_import(limb.get(), 1, 1, sizeof(v), 0, 0, &v);
        mpz_add(out.get(), out.get(), limb.get());
    }
    if (rng() % 2 != 0) {
        mpz_neg(out.get(), out.get());
    }
}

// Sizes weighted toward the game's: zero, the inline fixed-width paths, then heap values.
int RandomLimbCount(std::mt19937_64& rng) {
    static constexpr int kSizes[] = {0, 1, 1, 2, 2, 3, 4, 4, 4, 5, 7, 8, 12, 40};
    return kSizes[rng() % std::size(kSizes)];
}

BigInteger FromMpz(const Mpz& v) { return BigInteger(v.Text()); }

bool TooLarge(const Mpz& v) { return mpz_sizeinbase(v.get(), 2) > static_cast<std::size_t>(kMaxBits); }

using BigOp = std::function<BigInteger(const BigInteger&, const BigInteger&)>;
using MpzOp = void (*)(mpz_ptr, mpz_srcptr, mpz_srcptr);

struct Operation {
    const char* name;
    BigOp big;
    MpzOp gmp;
};

const Operation kOperations[] = {
    {"+", [](const BigInteger& a, const BigInteger& b) { return a + b; }, mpz_add},
    {"-", [](const BigInteger& a, const BigInteger& b) { return a - b; }, mpz_sub},
    {"*", [](const BigInteger& a, const BigInteger& b) { return a * b; }, mpz_mul},
    {"/", [](const BigInteger& a, const BigInteger& b) { return a / b; }, mpz_tdiv_q},
};

// One case: the same result as GMP, or the overflow error where GMP's result has too many bits.
void ExpectSameAsGmp(const Operation& op, const Mpz& x, const Mpz& y) {
    const BigInteger a = FromMpz(x);
    const BigInteger b = FromMpz(y);
    ASSERT_EQ(a.ToString(), x.Text());
    ASSERT_EQ(a.Length(), static_cast<int>(x.Text().size()) - (mpz_sgn(x.get()) < 0 ? 1 : 0));
    Mpz expected;
    op.gmp(expected.get(), x.get(), y.get());
    SCOPED_TRACE(x.Text() + " " + op.name + " " + y.Text());
    if (TooLarge(expected)) {
        EXPECT_THROW(op.big(a, b), BigIntegerException);
        return;
    }
    const BigInteger result = op.big(a, b);
    EXPECT_EQ(result.ToString(), expected.Text());
    // The value itself must be normalised, not just print right: compare with a parsed copy.
    EXPECT_EQ(result, BigInteger(expected.Text()));
    EXPECT_EQ(result.IsNegative(), mpz_sgn(expected.get()) < 0);
}

TEST(BigIntegerAgainstGmp, RandomOperandsOfEverySize) {
    std::mt19937_64 rng(20240611);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        for (int round = 0; round < 3000; ++round) {
            Mpz x;
            Mpz y;
            RandomMpz(rng, RandomLimbCount(rng), x);
            do {
                RandomMpz(rng, RandomLimbCount(rng), y);
            } while (op.gmp == mpz_tdiv_q && mpz_sgn(y.get()) == 0);
            ExpectSameAsGmp(op, x, y);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(BigIntegerAgainstGmp, DivisionBySmallAndEdgeDivisors) {
    // Powers of ten take precomputed reciprocals; the others cover every normalising shift and the
    // divisors whose top bits make the trial quotient need correcting.
    const std::vector<std::string> divisors = {"1",
                                               "2",
                                               "3",
                                               "7",
                                               "10",
                                               "100",
                                               "1000",
                                               "99999",
                                               "10000000000000000000",
                                               "9223372036854775807",
                                               "9223372036854775808",
                                               "18446744073709551615",
                                               "18446744073709551616",
                                               "18446744073709551617",
                                               "340282366920938463463374607431768211455",
                                               "170141183460469231731687303715884105728"};
    std::mt19937_64 rng(41);
    for (const std::string& d : divisors) {
        const Mpz y(d);
        for (int round = 0; round < 400; ++round) {
            Mpz x;
            RandomMpz(rng, 1 + static_cast<int>(rng() % 6), x);
            ExpectSameAsGmp(kOperations[3], x, y);
        }
    }
}

// Up to four limbs over two: every normalising shift, remainders next to the divisor (all-ones
// and top-bit limbs), quotients of one to three limbs.
TEST(BigIntegerAgainstGmp, FourLimbsOverTwo) {
    std::mt19937_64 rng(77);
    for (int round = 0; round < 20000; ++round) {
        Mpz x;
        Mpz y;
        RandomMpz(rng, 2 + static_cast<int>(rng() % 3), x);
        RandomMpz(rng, 2, y);
        // Random shifts of the divisor's top limb, so every normalising shift is taken.
        mpz_tdiv_q_2exp(y.get(), y.get(), rng() % 64);
        if (mpz_sizeinbase(y.get(), 2) <= 64) {
            continue;
        }
        ExpectSameAsGmp(kOperations[3], x, y);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(BigIntegerAgainstGmp, LargestNumberAndCarriesAcrossEveryLimb) {
    Mpz largest;
    mpz_ui_pow_ui(largest.get(), 2, kMaxBits);
    mpz_sub_ui(largest.get(), largest.get(), 1);
    Mpz one("1");
    Mpz minusOne("-1");
    Mpz two("2");
    // B^k - 1 for every size up to eight limbs: adding one carries through all of them. B^k minus
    // one borrows through all of them, and one minus B^k (or minus B^k - 1) turns the sign.
    std::vector<std::string> allOnes;
    for (int k = 1; k <= 8; ++k) {
        Mpz v;
        mpz_ui_pow_ui(v.get(), 2, 64 * k);
        allOnes.push_back(v.Text());
        mpz_sub_ui(v.get(), v.get(), 1);
        allOnes.push_back(v.Text());
    }
    for (const Operation& op : kOperations) {
        ExpectSameAsGmp(op, largest, one);
        ExpectSameAsGmp(op, largest, minusOne);
        ExpectSameAsGmp(op, largest, two);
        ExpectSameAsGmp(op, largest, largest);
        for (const std::string& text : allOnes) {
            const Mpz v(text);
            ExpectSameAsGmp(op, v, one);
            ExpectSameAsGmp(op, v, minusOne);
            ExpectSameAsGmp(op, one, v);
            ExpectSameAsGmp(op, minusOne, v);
            ExpectSameAsGmp(op, v, v);
            ExpectSameAsGmp(op, largest, v);
        }
    }
}

// The letters form worked out on GMP's decimal text: the leading characters of the group, shown
// divided by 1000 with two decimals, halves away from zero.
std::string LettersFromText(const std::string& text) {
    static constexpr const char* kSuffix[19] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                                                "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};
    const int length = static_cast<int>(text.size());
    if (length < 4) {
        return text;
    }
    if (length > 60) {
        return "full";
    }
    const int group = (length + 2) / 3 - 1;
    const bool negative = text[0] == '-';
    const std::string lead =
        text.substr(negative ? 1 : 0, static_cast<std::size_t>(length - 3 * (group - 1) - (negative ? 1 : 0)));
    const std::uint64_t hundredths = (std::stoull(lead) + 5) / 10;
    const std::uint64_t cents = hundredths % 100;
    return (negative ? "-" : "") + std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") +
           std::to_string(cents) + kSuffix[group - 1];
}

TEST(BigIntegerAgainstGmp, LettersTextAtEveryLength) {
    std::mt19937_64 rng(8);
    for (int digits = 1; digits <= 80; ++digits) {
        for (int round = 0; round < 40; ++round) {
            std::string text(1, static_cast<char>('1' + rng() % 9));
            while (static_cast<int>(text.size()) < digits) {
                // Runs of nines make the rounding carry into the next group.
                text += round % 4 == 0 ? '9' : static_cast<char>('0' + rng() % 10);
            }
            if (rng() % 2 != 0) {
                text.insert(0, "-");
            }
            const Mpz value(text);
            EXPECT_EQ(BigInteger(text).LettersString(), LettersFromText(value.Text())) << text;
        }
    }
}

#ifdef TW_BIGINT_MUL4_ASM
// Both 4 x 4 limb products, whichever one this processor runs, against GMP's on limbs that make
// every column carry (all ones, top bit only) and on random ones.
TEST(BigIntegerLimbs, FourByFourProductsMatchGmp) {
    const bool hasMulx = bigint_detail::CpuHasMulx();
    constexpr std::uint64_t kEdges[] = {0, 1, std::uint64_t{1} << 63, ~std::uint64_t{0}, ~std::uint64_t{0} - 1};
    std::mt19937_64 rng(44);
    for (int round = 0; round < 4000; ++round) {
        std::uint64_t x[4];
        std::uint64_t y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = round % 3 == 0 ? rng() : kEdges[rng() % std::size(kEdges)];
            y[i] = round % 3 == 1 ? rng() : kEdges[rng() % std::size(kEdges)];
        }
        mpz_t a;
        mpz_t b;
        mpz_t product;
        mpz_inits(a, b, product, nullptr);
        mpz_import(a, 4, -1, sizeof(std::uint64_t), 0, 0, x);
        mpz_import(b, 4, -1, sizeof(std::uint64_t), 0, 0, y);
        mpz_mul(product, a, b);
        std::uint64_t expected[8] = {};
        mpz_export(expected, nullptr, -1, sizeof(std::uint64_t), 0, 0, product);
        mpz_clears(a, b, product, nullptr);
        for (int variant = 0; variant < (hasMulx ? 2 : 1); ++variant) {
            std::uint64_t z[8] = {};
            z[7] = variant == 0 ? bigint_detail::Mul4x4(z, x, y) : bigint_detail::Mul4x4Mulx(z, x, y);
            for (int i = 0; i < 8; ++i) {
                ASSERT_EQ(z[i], expected[i]) << "variant " << variant << ", round " << round << ", limb " << i;
            }
        }
    }
}
#endif

TEST(BigIntegerLimbs, FastReciprocalMatchesTheExactOne) {
    using bigint_detail::Reciprocal;
    using bigint_detail::ReciprocalFast;
    std::vector<std::uint64_t> divisors = {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0},
                                           ~std::uint64_t{0} - 1,  0xC000000000000000ull,        0x8000000000FFFFFFull};
    // Every table entry, at both ends of its range.
    for (std::uint64_t top = 256; top < 512; ++top) {
        divisors.push_back(top << 55);
        divisors.push_back((top << 55) | ((std::uint64_t{1} << 55) - 1));
    }
    std::mt19937_64 rng(5);
    for (int i = 0; i < 20000; ++i) {
        divisors.push_back(rng() | (std::uint64_t{1} << 63));
    }
    for (const std::uint64_t d : divisors) {
        ASSERT_EQ(ReciprocalFast(d), Reciprocal(d)) << "d = " << d;
    }
}

}  // namespace
}  // namespace tw::game
