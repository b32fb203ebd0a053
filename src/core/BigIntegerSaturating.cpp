#include "core/BigIntegerSaturating.h"

namespace tw::game {

const BigInteger& LargestBigInteger() {
    static const BigInteger largest = [] {
        // 65536^1280 itself does not fit: build 65536^1279 * 65535 + (65536^1279 - 1).
        BigInteger p = BigInteger::One;
        const BigInteger base(std::int64_t{BigInteger::NumberBase});
        for (int i = 1; i < BigInteger::MaxSize; ++i) p = p * base;
        return p * BigInteger(std::int64_t{BigInteger::NumberBase - 1}) + (p - BigInteger::One);
    }();
    return largest;
}

BigInteger SaturatingAdd(const BigInteger& a, const BigInteger& b, bool* saturated) {
    if (saturated) *saturated = false;
    try {
        return a + b;
    } catch (const BigIntegerException&) {
        if (saturated) *saturated = true;
        // Only a positive sum can outgrow the range the game uses.
        return a.IsNegative() ? BigInteger::Zero - LargestBigInteger() : LargestBigInteger();
    }
}

}  // namespace tw::game
