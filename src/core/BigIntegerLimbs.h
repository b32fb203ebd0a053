#pragma once
// Limb primitives and tables shared by the BigInteger*.cpp files; nothing else includes this.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "core/BigInteger.h"

namespace tw::game {

// Gives the helpers read access to the limbs.
struct BigIntegerText {
    static const std::uint64_t* Limbs(const BigInteger& v) noexcept { return v.Data(); }
    static std::uint32_t Size(const BigInteger& v) noexcept { return v.m_Size; }
};

namespace bigint_detail {

inline constexpr std::uint32_t kMaxLimbs = 320;  // 65536^1280 == 2^(64 * 320)

inline constexpr Limb kPow10[20] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};

[[noreturn]] void ThrowTooLarge();

// ---- limb primitives --------------------------------------------------------------------------

// Plain compares: g++ turns a 128-bit carry chain into stack traffic, these into add/setb.
inline Limb AddCarry(Limb a, Limb b, Limb& carry) noexcept {
    const Limb s = a + b;
    const Limb c1 = s < a;
    const Limb r = s + carry;
    carry = c1 | (r < s);
    return r;
}

inline Limb SubBorrow(Limb a, Limb b, Limb& borrow) noexcept {
    const Limb d = a - b;
    const Limb b1 = a < b;
    const Limb r = d - borrow;
    borrow = b1 | (d < borrow);
    return r;
}

// Carry chains for the fixed-width paths: the x86-64 intrinsics become one adc/sbb per limb and
// keep the carry in the flags; elsewhere plain compares do the same job.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
using Carry = unsigned char;
inline Carry Adc(Carry c, Limb a, Limb b, Limb& out) noexcept {
    unsigned long long r;
    c = _addcarry_u64(c, a, b, &r);
    out = r;
    return c;
}
inline Carry Sbb(Carry c, Limb a, Limb b, Limb& out) noexcept {
    unsigned long long r;
    c = _subborrow_u64(c, a, b, &r);
    out = r;
    return c;
}
#else
using Carry = Limb;
inline Carry Adc(Carry c, Limb a, Limb b, Limb& out) noexcept {
    const Limb s = a + b;
    const Limb r = s + c;
    out = r;
    return static_cast<Carry>((s < a) | (r < s));
}
inline Carry Sbb(Carry c, Limb a, Limb b, Limb& out) noexcept {
    const Limb d = a - b;
    out = d - c;
    return static_cast<Carry>((a < b) | (d < c));
}
#endif

inline Limb MulWide(Limb a, Limb b, Limb& hi) noexcept { return MulAddAdd(a, b, 0, 0, hi); }

// (u1:u0) / v for a normalised v (top bit set) and u1 < v, with 32-bit half-limb steps.
constexpr Limb DivWidePortable(Limb u1, Limb u0, Limb v, Limb& rem) noexcept {
    constexpr Limb b = Limb{1} << 32;
    const Limb vn1 = v >> 32, vn0 = v & 0xffffffffu;
    const Limb un1 = u0 >> 32, un0 = u0 & 0xffffffffu;
    Limb q1 = u1 / vn1;
    Limb rhat = u1 - q1 * vn1;
    while (q1 >= b || q1 * vn0 > ((rhat << 32) | un1)) {
        --q1;
        rhat += vn1;
        if (rhat >= b) {
            break;
        }
    }
    const Limb un21 = (u1 << 32) + un1 - q1 * v;
    Limb q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= b || q0 * vn0 > ((rhat << 32) | un0)) {
        --q0;
        rhat += vn1;
        if (rhat >= b) {
            break;
        }
    }
    rem = (un21 << 32) + un0 - q0 * v;
    return (q1 << 32) | q0;
}

// floor((2^128 - 1) / d) - 2^64 for a normalised d: turns every later division by d into multiplies.
constexpr Limb Reciprocal(Limb d) noexcept {
    Limb rem = 0;
    return DivWidePortable(~d, ~Limb{0}, d, rem);
}

inline Limb ReciprocalFast(Limb d) noexcept {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The quotient fits one limb, which the compiler cannot know: a 128-bit "/" becomes a library call.
    Limb q;
    Limb r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(~Limb{0}), "d"(~d), "rm"(d) : "cc");
    return q;
#elif defined(TW_BIGINT_WIDE)
    return static_cast<Limb>(((static_cast<Wide>(~d) << 64) | ~Limb{0}) / d);
#else
    return Reciprocal(d);
#endif
}

// (u1:u0) / d with u1 < d, d normalised and inv == Reciprocal(d).
inline Limb Div2By1(Limb u1, Limb u0, Limb d, Limb inv, Limb& rem) noexcept {
    Limb q1;
    Limb q0 = MulWide(inv, u1, q1);
    q0 += u0;
    q1 += u1 + (q0 < u0) + 1;
    Limb r = u0 - q1 * d;
    // Taken about half the time on random data, so a mask instead of a branch.
    const Limb over = Limb{0} - static_cast<Limb>(r > q0);
    q1 += over;
    r += over & d;
    if (r >= d) [[unlikely]] {
        ++q1;
        r -= d;
    }
    rem = r;
    return q1;
}

inline int CompareLimbs(const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
    if (na != nb) {
        return na < nb ? -1 : 1;
    }
    for (std::uint32_t i = na; i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

inline int DigitCount(Limb v) noexcept {
    const Limb w = v | 1;
    const int t = ((64 - std::countl_zero(w)) * 1233) >> 12;
    return t + (w >= kPow10[t]);
}

// ---- decimal text, shared with the ratios (in BigIntegerText.cpp) -----------------------------

// At most 19 validated digits.
Limb ParseChunk(const char* p, std::size_t n) noexcept;

// Decimal digits of the magnitude, without a sign.
std::string MagnitudeText(const BigInteger& v);

}  // namespace bigint_detail

}  // namespace tw::game
