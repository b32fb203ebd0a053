#pragma once
// Sums the game keeps for ever (coins, score) stop at the largest big number instead of throwing:
// a stored balance at the top must not turn the next kill into an error at every start.
#include "core/BigInteger.h"

namespace tw::game {

// 2^20480 - 1, the largest value a BigInteger holds.
const BigInteger& LargestBigInteger();

// a + b, or the largest value when the exact sum does not fit (*saturated is then true).
BigInteger SaturatingAdd(const BigInteger& a, const BigInteger& b, bool* saturated = nullptr);

}  // namespace tw::game
