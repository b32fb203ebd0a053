// BigInteger ratios as floats (DivideFloat and its two halves), for progress and hit-point bars.
#include "core/BigInteger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/BigIntegerLimbs.h"

namespace tw::game {

using namespace bigint_detail;

namespace {

constexpr int kFullDigitBound = 291;      // digits that keep both texts within double range
constexpr int kFullDigitBoundBits = 967;  // bit length of 10^291

double ToDouble(const BigInteger& v) noexcept {
    const Limb* p = BigIntegerText::Limbs(v);
    const std::uint32_t n = BigIntegerText::Size(v);
    double magnitude;
    if (n == 1) {
        magnitude = static_cast<double>(p[0]);
    } else {
        // The top 64 bits plus a sticky bit round exactly like the full value would.
        const int lz = std::countl_zero(p[n - 1]);
        Limb top = p[n - 1];
        Limb rest = p[n - 2];
        if (lz > 0) {
            top = (top << lz) | (rest >> (64 - lz));
            rest <<= lz;
        }
        for (std::uint32_t i = 0; rest == 0 && i + 2 < n; ++i) {
            rest |= p[i];
        }
        if (rest != 0) {
            top |= 1;
        }
        magnitude = std::ldexp(static_cast<double>(top), static_cast<int>(64 * (n - 1)) - lz);
    }
    return v.IsNegative() ? -magnitude : magnitude;
}

// Out-of-range quotients (including a division by zero) become the largest float of that sign.
float ClampToFloat(double q) noexcept {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (q > kMax) {
        return std::numeric_limits<float>::max();
    }
    if (q < -kMax) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(q);
}

float RatioOfDoubles(const BigInteger& a, const BigInteger& b) noexcept {
    const double x = ToDouble(a);
    const double y = ToDouble(b);
    if (y == 0.0) {
        if (x == 0.0) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return x > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return ClampToFloat(x / y);
}

// A decimal prefix read as a float, as a float parser would: correctly rounded, infinity above range.
float PrefixToFloat(std::string_view digits) {
    if (digits.size() <= 19) {
        return static_cast<float>(ParseChunk(digits.data(), digits.size()));
    }
    if (digits.size() > 39) {
        return std::numeric_limits<float>::infinity();
    }
    const std::string text(digits);
    return std::strtof(text.c_str(), nullptr);
}

// Three significant digits of the smaller magnitude against the matching prefix of the larger.
// Signs are applied afterwards, so a leading "-" never takes a digit's place.
float RatioOfLeadingDigits(const BigInteger& a, const BigInteger& b) {
    const std::string x = MagnitudeText(a);
    const std::string y = MagnitudeText(b);
    const auto lx = static_cast<std::ptrdiff_t>(x.size());
    const auto ly = static_cast<std::ptrdiff_t>(y.size());
    const bool negative = a.IsNegative() != b.IsNegative();
    float q;
    if (CompareLimbs(BigIntegerText::Limbs(a), BigIntegerText::Size(a), BigIntegerText::Limbs(b),
                     BigIntegerText::Size(b)) <= 0) {
        const std::ptrdiff_t d = ly - lx;
        if (d > 5) {
            return 0.0f;
        }
        // Here both texts have at least 286 digits.
        q = PrefixToFloat(std::string_view(x).substr(0, 3)) /
            PrefixToFloat(std::string_view(y).substr(0, static_cast<std::size_t>(d + 3)));
    } else {
        const std::ptrdiff_t keep = std::min<std::ptrdiff_t>(3, ly);
        const float den = PrefixToFloat(std::string_view(y).substr(0, static_cast<std::size_t>(keep)));
        if (den == 0.0f) {
            q = std::numeric_limits<float>::infinity();
        } else {
            q = PrefixToFloat(std::string_view(x).substr(0, static_cast<std::size_t>(lx - ly + keep))) / den;
        }
    }
    const float magnitude = ClampToFloat(q);
    return negative ? -magnitude : magnitude;
}

bool FewerDigitsThanBound(const BigInteger& v) {
    const std::uint32_t n = BigIntegerText::Size(v);
    const int bits = static_cast<int>(64 * n) - std::countl_zero(BigIntegerText::Limbs(v)[n - 1]);
    if (bits != kFullDigitBoundBits) {
        return bits < kFullDigitBoundBits;
    }
    return v.Length() < kFullDigitBound;
}

}  // namespace

float BigInteger::DivideFloat(const BigInteger& fenmu) const {
    const auto order = fenmu <=> *this;
    if (order > 0) {
        return DivideFloatLessOne(fenmu);
    }
    if (order == 0) {
        return 1.0f;
    }
    return DivideFloatOverOne(fenmu);
}

float BigInteger::DivideFloatLessOne(const BigInteger& fenmu) const {
    if (fenmu < *this) {
        throw std::invalid_argument("fenmu should greater than current number.");
    }
    if (FewerDigitsThanBound(fenmu)) {
        return RatioOfDoubles(*this, fenmu);
    }
    return RatioOfLeadingDigits(*this, fenmu);
}

float BigInteger::DivideFloatOverOne(const BigInteger& fenmu) const {
    if (fenmu > *this) {
        throw std::invalid_argument("fenmu must less than current number");
    }
    if (FewerDigitsThanBound(*this)) {
        return RatioOfDoubles(*this, fenmu);
    }
    return RatioOfLeadingDigits(*this, fenmu);
}

}  // namespace tw::game
