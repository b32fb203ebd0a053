/*
 * Applies upgrade effects to big-number amounts through whole tenths or hundredths. TruncScaled
 * makes the integer factor, and multiplying before dividing keeps the fraction until the last
 * step.
 */
#include "core/UpgradeEffect.h"

#include <climits>
#include <cmath>

namespace tw::game {

int UpgradeEffect::TruncScaled(float value, float scale) {
    // The first test below is negated so that NaN, which fails every comparison, lands in that
    // branch and becomes 0.
    const float product = value * scale;
    // A float beyond int has no defined conversion; balance data never gets there.
    if (!(product > static_cast<float>(INT_MIN))) return std::isnan(product) ? 0 : INT_MIN;
    // INT_MAX rounds up to 2147483648 as a float, so >= also catches the first value that no
    // longer fits.
    if (product >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(product);
}

BigInteger UpgradeEffect::HurtDamage(const BigInteger& firePower, float e) {
    return firePower * BigInteger(TruncScaled(e + 1.0f, 10.0f)) / BigInteger(10);
}

BigInteger UpgradeEffect::LowerCostPrice(const BigInteger& cost, float e) {
    // The discount is truncated, not the price: cost 50 at e 0.25 takes off 1250 / 100 = 12 and
    // leaves 38.
    return cost - cost * BigInteger(TruncScaled(e, 100.0f)) / BigInteger(100);
}

BigInteger UpgradeEffect::SalePrice(const BigInteger& cost, float ratio, float e) {
    return BigInteger(TruncScaled(SaleRatio(ratio, e), 100.0f)) * cost / BigInteger(100);
}

}  // namespace tw::game
