#pragma once
// Limb primitives and tables shared by the BigInteger*.cpp files and their tests.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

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

// f(integral_constant<0>) ... f(integral_constant<N - 1>) in order. g++ -O2 leaves short limb
// loops rolled, which keeps small arrays in memory; spelled out like this they stay in registers.
template <std::size_t N, class F>
inline void Unrolled(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }(std::make_index_sequence<N>{});
}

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TW_BIGINT_DIVQ 1
// (u1:u0) / d with u1 < d by the processor's own 128-by-64 division. The quotient fits one limb,
// which the compiler cannot know: a 128-bit "/" becomes a library call instead.
inline Limb DivWideHardware(Limb u1, Limb u0, Limb d, Limb& rem) noexcept {
    Limb q;
    Limb r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(u0), "d"(u1), "rm"(d) : "cc");
    rem = r;
    return q;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TW_BIGINT_MUL4_ASM 1
// One limb product x[i] * y[j] added into the three-limb column accumulator (c0, c1, c2).
#define TW_MUL_ACC(i, j, c0, c1, c2)         \
    "movq 8*" #i "(%[x]), %%rax\n\t"         \
    "mulq 8*" #j "(%[y])\n\t"                \
    "addq %%rax, %[" #c0 "]\n\t"             \
    "adcq %%rdx, %[" #c1 "]\n\t"             \
    "adcq $0, %[" #c2 "]\n\t"
// Column k is finished: its low limb is stored and the register starts over as the next top one.
#define TW_MUL_COLUMN(k, c0) "movq %[" #c0 "], 8*" #k "(%[z])\n\t" "xorl %k[" #c0 "], %k[" #c0 "]\n\t"

// z[0..6] = the low seven limbs of x * y for four-limb x and y; returns the eighth. g++ turns the
// same column sums written in C++ into flag spills (setb, movzx) and stack traffic; written out,
// the carries stay in the flags and the accumulators in three rotating registers.
inline Limb Mul4x4(Limb* z, const Limb* x, const Limb* y) noexcept {
    Limb a;
    Limb b;
    Limb c;
    __asm__(
        "movq (%[x]), %%rax\n\t"
        "mulq (%[y])\n\t"
        "movq %%rax, (%[z])\n\t"
        "movq %%rdx, %[b]\n\t"
        "xorl %k[a], %k[a]\n\t"
        "xorl %k[c], %k[c]\n\t"
        TW_MUL_ACC(0, 1, b, c, a) TW_MUL_ACC(1, 0, b, c, a) TW_MUL_COLUMN(1, b)
        TW_MUL_ACC(0, 2, c, a, b) TW_MUL_ACC(1, 1, c, a, b) TW_MUL_ACC(2, 0, c, a, b) TW_MUL_COLUMN(2, c)
        TW_MUL_ACC(0, 3, a, b, c) TW_MUL_ACC(1, 2, a, b, c) TW_MUL_ACC(2, 1, a, b, c) TW_MUL_ACC(3, 0, a, b, c)
        TW_MUL_COLUMN(3, a)
        TW_MUL_ACC(1, 3, b, c, a) TW_MUL_ACC(2, 2, b, c, a) TW_MUL_ACC(3, 1, b, c, a) TW_MUL_COLUMN(4, b)
        TW_MUL_ACC(2, 3, c, a, b) TW_MUL_ACC(3, 2, c, a, b) TW_MUL_COLUMN(5, c)
        // The last column cannot carry out of the eight limbs.
        "movq 8*3(%[x]), %%rax\n\t"
        "mulq 8*3(%[y])\n\t"
        "addq %%rax, %[a]\n\t"
        "adcq %%rdx, %[b]\n\t"
        "movq %[a], 8*6(%[z])\n\t"
        : [a] "=&r"(a), [b] "=&r"(b), [c] "=&r"(c), "=m"(*reinterpret_cast<Limb(*)[7]>(z))
        : [x] "r"(x), [y] "r"(y), [z] "r"(z), "m"(*reinterpret_cast<const Limb(*)[4]>(x)),
          "m"(*reinterpret_cast<const Limb(*)[4]>(y))
        : "rax", "rdx", "cc");
    return b;
}
#undef TW_MUL_ACC

// The same product with mulx and the two independent carry chains of adcx (low halves) and adox
// (high halves), row by row: about two thirds of the instructions. Needs BMI2 and ADX.
#define TW_MULX_STEP(i, lo_into, hi_into)      \
    "mulxq 8*" #i "(%[x]), %[lo], %[hi]\n\t"  \
    "adcxq %[lo], %[" #lo_into "]\n\t"        \
    "adoxq %[hi], %[" #hi_into "]\n\t"
// Row j adds x * y[j] into t[j..j+4]; t[j + 4] starts at zero (the xor also clears both carries).
#define TW_MULX_ROW(j, t0, t1, t2, t3, t4)                                                              \
    "movq 8*" #j "(%[y]), %%rdx\n\t"                                                                  \
    "xorl %k[" #t4 "], %k[" #t4 "]\n\t"                                                              \
    TW_MULX_STEP(0, t0, t1) TW_MULX_STEP(1, t1, t2) TW_MULX_STEP(2, t2, t3) TW_MULX_STEP(3, t3, t4) \
    "adcq $0, %[" #t4 "]\n\t"                                                                        \
    "movq %[" #t0 "], 8*" #j "(%[z])\n\t"

// Whether this processor has the BMI2 and ADX instructions Mul4x4Mulx needs.
bool CpuHasMulx() noexcept;

inline Limb Mul4x4Mulx(Limb* z, const Limb* x, const Limb* y) noexcept {
    Limb r0;
    Limb r1;
    Limb r2;
    Limb r3;
    Limb r4;
    Limb lo;
    Limb hi;
    __asm__(
        "movq (%[y]), %%rdx\n\t"
        "mulxq (%[x]), %[r0], %[r1]\n\t"
        "mulxq 8(%[x]), %[lo], %[r2]\n\t"
        "addq %[lo], %[r1]\n\t"
        "mulxq 16(%[x]), %[lo], %[r3]\n\t"
        "adcq %[lo], %[r2]\n\t"
        "mulxq 24(%[x]), %[lo], %[r4]\n\t"
        "adcq %[lo], %[r3]\n\t"
        "adcq $0, %[r4]\n\t"
        "movq %[r0], (%[z])\n\t"
        TW_MULX_ROW(1, r1, r2, r3, r4, r0)
        TW_MULX_ROW(2, r2, r3, r4, r0, r1)
        TW_MULX_ROW(3, r3, r4, r0, r1, r2)
        "movq %[r4], 8*4(%[z])\n\t"
        "movq %[r0], 8*5(%[z])\n\t"
        "movq %[r1], 8*6(%[z])\n\t"
        : [r0] "=&r"(r0), [r1] "=&r"(r1), [r2] "=&r"(r2), [r3] "=&r"(r3), [r4] "=&r"(r4), [lo] "=&r"(lo),
          [hi] "=&r"(hi), "=m"(*reinterpret_cast<Limb(*)[7]>(z))
        : [x] "r"(x), [y] "r"(y), [z] "r"(z), "m"(*reinterpret_cast<const Limb(*)[4]>(x)),
          "m"(*reinterpret_cast<const Limb(*)[4]>(y))
        : "rdx", "cc");
    return r2;
}
#undef TW_MULX_STEP
#undef TW_MULX_ROW

#undef TW_MUL_COLUMN
#endif

// floor((2^19 - 3 * 2^8) / d9) for the nine top bits d9 of a normalised divisor: the first
// 11-bit guess that ReciprocalFast refines.
inline constexpr auto kReciprocalSeeds = [] {
    struct Seeds {
        std::uint16_t v[256];
    } seeds{};
    for (Limb d9 = 256; d9 < 512; ++d9) {
        seeds.v[d9 - 256] = static_cast<std::uint16_t>(((Limb{1} << 19) - 3 * (Limb{1} << 8)) / d9);
    }
    return seeds;
}();

// The same value as Reciprocal(d) from a table guess and three Newton steps, all multiplies:
// a hardware 128-by-64 division takes several times as long and the library one longer still.
inline Limb ReciprocalFast(Limb d) noexcept {
    const Limb d0 = d & 1;
    const Limb d40 = (d >> 24) + 1;
    const Limb d63 = (d >> 1) + d0;  // ceil(d / 2)
    const Limb v0 = kReciprocalSeeds.v[(d >> 55) - 256];
    const Limb v1 = (v0 << 11) - ((v0 * v0 * d40) >> 40) - 1;
    const Limb v2 = (v1 << 13) + ((v1 * ((Limb{1} << 60) - v1 * d40)) >> 47);
    const Limb e = ((v2 >> 1) & (Limb{0} - d0)) - v2 * d63;
    Limb h;
    MulAddAdd(v2, e, 0, 0, h);
    const Limb v3 = (v2 << 31) + (h >> 1);
    // v3 - floor((v3 + 2^64 + 1) * d / 2^64)
    Limb ph;
    MulAddAdd(v3, d, d, 0, ph);
    return v3 - ph - d;
}

// Reciprocal of the normalised two-limb divisor (d1:d0): floor((2^192 - 1) / (d1:d0)) - 2^64.
inline Limb Reciprocal3By2(Limb d1, Limb d0) noexcept {
    Limb v = ReciprocalFast(d1);
    Limb p = d1 * v;
    p += d0;
    if (p < d0) {
        --v;
        if (p >= d1) {
            --v;
            p -= d1;
        }
        p -= d1;
    }
    Limb t1;
    const Limb t0 = MulAddAdd(v, d0, 0, 0, t1);
    p += t1;
    if (p < t1) {
        --v;
        if (p > d1 || (p == d1 && t0 >= d0)) {
            --v;
        }
    }
    return v;
}

// (u2:u1:u0) / (d1:d0) with (u2:u1) < (d1:d0), the divisor normalised and v its Reciprocal3By2;
// the remainder goes to (r1:r0). One quotient limb without a multiply-and-subtract pass.
inline Limb Div3By2(Limb u2, Limb u1, Limb u0, Limb d1, Limb d0, Limb v, Limb& r1, Limb& r0) noexcept {
    Limb q1;
    Limb q0 = MulAddAdd(v, u2, 0, 0, q1);
    q0 += u1;
    q1 += u2 + (q0 < u1);
    Limb h = u1 - q1 * d1;
    Limb t1;
    const Limb t0 = MulAddAdd(d0, q1, 0, 0, t1);
    // (h:u0) - (t1:t0) - (d1:d0), modulo 2^128
    Limb l = u0 - t0;
    h = h - t1 - (u0 < t0);
    h = h - d1 - (l < d0);
    l -= d0;
    ++q1;
    // Taken about half the time on random data, so a mask instead of a branch.
    const Limb over = Limb{0} - static_cast<Limb>(h >= q0);
    q1 += over;
    const Limb back = l + (over & d0);
    h += (over & d1) + (back < l);
    l = back;
    if (h > d1 || (h == d1 && l >= d0)) [[unlikely]] {
        ++q1;
        h = h - d1 - (l < d0);
        l -= d0;
    }
    r1 = h;
    r0 = l;
    return q1;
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

// A normalised two-limb divisor (top bit set) with its shift and Reciprocal3By2.
struct TwoLimbDivisor {
    int shift;
    Limb d1;
    Limb d0;
    Limb reciprocal;
};

// q = a / d for na >= 2, q holding na - 1 limbs; the remainder goes to (rem1:rem0). Every quotient
// limb comes from one 3-by-2 step on a running two-limb remainder.
inline void DivByTwoLimbs(Limb* q, const Limb* a, std::uint32_t na, const TwoLimbDivisor& d, Limb& rem1,
                          Limb& rem0) noexcept {
    // Locals, not d's fields: the stores to q could alias them, and reloading them every step put
    // memory loads on the dependency chain.
    const int s = d.shift;
    const Limb d1 = d.d1;
    const Limb d0 = d.d0;
    const Limb v = d.reciprocal;
    // Two shifts, so that s == 0 shifts by 64 nowhere.
    const auto shifted = [a, s](std::uint32_t k) noexcept {
        return (a[k] << s) | (k > 0 ? (a[k - 1] >> 1) >> (63 - s) : 0);
    };
    // The shifted dividend's top limb is below 2^s <= d1, so the top two start as a remainder.
    Limb r1 = (a[na - 1] >> 1) >> (63 - s);
    Limb r0 = shifted(na - 1);
    std::uint32_t i = na - 1;
    if (r1 == 0 && r0 < d1) {
        // The top quotient limb is zero: one step less on the dependency chain.
        --i;
        q[i] = 0;
        r1 = r0;
        r0 = shifted(i);
    }
    while (i-- > 0) {
        q[i] = Div3By2(r1, r0, shifted(i), d1, d0, v, r1, r0);
    }
    rem0 = (r0 >> s) | ((r1 << 1) << (63 - s));
    rem1 = r1 >> s;
}

// (n3:n2:n1:n0) / (d1:d0) for a normalised divisor D = (d1:d0) and (n3:n2) < D, with (v1:v0) ==
// floor((2^256 - 1) / D) - 2^128; the remainder goes to (r1:r0). The two-by-one step of
// Div2By1 on 128-bit halves: both quotient limbs come out of one chain of multiplies instead of
// two dependent 3-by-2 steps.
inline void Div4By2(Limb n3, Limb n2, Limb n1, Limb n0, Limb d1, Limb d0, Limb v1, Limb v0, Limb& q1, Limb& q0,
                    Limb& r1, Limb& r0) noexcept {
    // V * (n3:n2): four independent products summed column by column.
    Limb a1;
    const Limb a0 = MulWide(v0, n2, a1);
    Limb b1;
    const Limb b0 = MulWide(v0, n3, b1);
    Limb c1;
    const Limb c0 = MulWide(v1, n2, c1);
    Limb e1;
    const Limb e0 = MulWide(v1, n3, e1);
    Limb p1;
    Limb p2;
    Limb p3;
    Carry c = Adc(0, a1, b0, p1);
    c = Adc(c, b1, c1, p2);
    Adc(c, e1, 0, p3);
    c = Adc(0, p1, c0, p1);
    c = Adc(c, p2, e0, p2);
    Adc(c, p3, 0, p3);
    // (Q1:Q0) = V * N1 + (N1:N0), then Q1 + 1.
    Limb x0;
    Limb x1;
    Limb y0;
    Limb y1;
    c = Adc(0, a0, n0, x0);
    c = Adc(c, p1, n1, x1);
    c = Adc(c, p2, n2, y0);
    Adc(c, p3, n3, y1);
    c = Adc(0, y0, 1, y0);
    Adc(c, y1, 0, y1);
    // R = (n1:n0) - Q1 * D modulo 2^128.
    Limb m1;
    const Limb m0 = MulWide(y0, d0, m1);
    m1 += y0 * d1 + y1 * d0;
    Limb s0;
    Limb s1;
    c = Sbb(0, n0, m0, s0);
    Sbb(c, n1, m1, s1);
    // R > Q0 about half the time on random data, so masks instead of a branch.
    Limb t;
    c = Sbb(0, x0, s0, t);
    c = Sbb(c, x1, s1, t);
    const Limb over = Limb{0} - static_cast<Limb>(c);
    c = Sbb(0, y0, over & 1, y0);
    Sbb(c, y1, 0, y1);
    c = Adc(0, s0, over & d0, s0);
    Adc(c, s1, over & d1, s1);
    if (s1 > d1 || (s1 == d1 && s0 >= d0)) [[unlikely]] {
        c = Adc(0, y0, 1, y0);
        Adc(c, y1, 0, y1);
        c = Sbb(0, s0, d0, s0);
        Sbb(c, s1, d1, s1);
    }
    q1 = y1;
    q0 = y0;
    r1 = s1;
    r0 = s0;
}

// The game scales amounts by powers of ten; their reciprocals are known at compile time.
struct Pow10Divisor {
    int shift;
    Limb reciprocal;
};
inline constexpr auto kPow10Divisors = [] {
    struct Table {
        Pow10Divisor entry[20];
    } table{};
    for (std::size_t k = 0; k < 20; ++k) {
        const int shift = std::countl_zero(kPow10[k]);
        table.entry[k] = {shift, Reciprocal(kPow10[k] << shift)};
    }
    return table;
}();

// v / 10^k for k < 20 with multiplies only: the divide instruction's latency sits on the
// critical path of every abbreviated text.
inline Limb DivPow10(Limb v, int k) noexcept {
    const Pow10Divisor& d = kPow10Divisors.entry[k];
    const int s = d.shift;
    Limb rem;
    return Div2By1((v >> 1) >> (63 - s), v << s, kPow10[k] << s, d.reciprocal, rem);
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
