#pragma once
// The arithmetic that turns an upgrade's effect value into coins and damage. Factors are applied
// to big numbers as amount x trunc(f x scale) / scale: the factor is a single-precision product
// truncated to an integer and the big-number division truncates, so 0.25 on damage is +20 %.
#include "core/BigInteger.h"

namespace tw::game {

class UpgradeEffect {
public:
    UpgradeEffect() = delete;

    // trunc(value x scale) in single precision, held to the 32-bit range.
    static int TruncScaled(float value, float scale);

    // A non-critical shot of a cannon with firePower at Hurt effect e (no Hurt level: firePower).
    static BigInteger HurtDamage(const BigInteger& firePower, float e);
    // The run-wide earning factor of one fish class at earning effect e (1 without the upgrade).
    static float EarningFactor(float e) { return 1.0f + e; }
    // The coin price of a cannon under LowerCost effect e.
    static BigInteger LowerCostPrice(const BigInteger& cost, float e);
    // The sale ratio raised by HigherPrice effect e, and what a cannon of that cost sells for.
    static float SaleRatio(float ratio, float e) { return ratio + ratio * e; }
    static BigInteger SalePrice(const BigInteger& cost, float ratio, float e);
};

}  // namespace tw::game
