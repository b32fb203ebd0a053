// BigInteger storage, comparison, hashing and the four operations beyond the inline fast paths.
#include "core/BigInteger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/BigIntegerLimbs.h"

#ifdef TW_BIGINT_MUL4_ASM
#include <cpuid.h>
#endif

namespace tw::game {

using namespace bigint_detail;

void bigint_detail::ThrowTooLarge() { throw BigIntegerException("Result exceeds the largest big number."); }

namespace {

// ---- magnitude arithmetic on limb arrays (least significant first, no aliasing of result) ------

// na >= nb; r holds na + 1 limbs. Returns the size used.
std::uint32_t AddLimbs(Limb* r, const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
    Limb carry = 0;
    std::uint32_t i = 0;
    for (; i < nb; ++i) {
        r[i] = AddCarry(a[i], b[i], carry);
    }
    for (; i < na; ++i) {
        r[i] = a[i] + carry;
        carry = r[i] < carry;
    }
    r[na] = carry;
    return na + static_cast<std::uint32_t>(carry);
}

// |a| >= |b|; r holds na limbs. Returns the normalised size.
std::uint32_t SubLimbs(Limb* r, const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
    Limb borrow = 0;
    std::uint32_t i = 0;
    for (; i < nb; ++i) {
        r[i] = SubBorrow(a[i], b[i], borrow);
    }
    for (; i < na; ++i) {
        const Limb x = a[i];
        r[i] = x - borrow;
        borrow = x < borrow;
    }
    std::uint32_t n = na;
    while (n > 1 && r[n - 1] == 0) {
        --n;
    }
    return n;
}

// r holds na + nb limbs; the inner loop runs over the longer operand a.
void MulLimbs(Limb* r, const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
    Limb carry = 0;
    for (std::uint32_t j = 0; j < na; ++j) {
        r[j] = MulAddAdd(a[j], b[0], carry, 0, carry);
    }
    r[na] = carry;
    for (std::uint32_t i = 1; i < nb; ++i) {
        const Limb m = b[i];
        carry = 0;
        Limb* row = r + i;
        for (std::uint32_t j = 0; j < na; ++j) {
            row[j] = MulAddAdd(a[j], m, row[j], carry, carry);
        }
        row[na] = carry;
    }
}

// out = x * y for fixed sizes, column by column into a three-limb accumulator: few live registers
// (no spills), one add-with-carry chain per product, each result limb stored once. Returns the top
// limb instead of storing it.
template <std::uint32_t NA, std::uint32_t NB>
Limb MulFixed(Limb* out, const Limb* xp, const Limb* yp) noexcept {
    Limb x[NA];
    Limb y[NB];
    Unrolled<NA>([&](auto i) { x[i] = xp[i]; });
    Unrolled<NB>([&](auto j) { y[j] = yp[j]; });
    Limb c0 = 0;
    Limb c1 = 0;
    Limb c2 = 0;
    Unrolled<NA + NB - 1>([&](auto k) {
        Unrolled<NA>([&](auto i) {
            constexpr std::size_t column = decltype(k)::value;
            constexpr std::size_t row = decltype(i)::value;
            if constexpr (row <= column && column - row < NB) {
                Limb hi;
                const Limb lo = MulWide(x[row], y[column - row], hi);
                Carry c = Adc(0, c0, lo, c0);
                c = Adc(c, c1, hi, c1);
                c2 += c;
            }
        });
        out[k] = c0;
        c0 = c1;
        c1 = c2;
        c2 = 0;
    });
    return c0;
}

#ifdef TW_BIGINT_MUL4_ASM
// Checked once; before that (static initialisation elsewhere) the plain version runs.
const bool g_HasMulx = bigint_detail::CpuHasMulx();
#endif

// The game divides by the same values again and again (a hit-point maximum, a price), so the
// reciprocal of the last normalised divisor is kept per thread rather than worked out per call.
// A normalised divisor has its top bit set, so the zero start never matches.
struct LastDivisor {
    Limb d1 = 0;
    Limb d0 = 0;
    Limb reciprocal = 0;
};
thread_local LastDivisor t_LastOneLimb;
thread_local LastDivisor t_LastTwoLimbs;

Limb CachedReciprocal(Limb d) noexcept {
    LastDivisor& last = t_LastOneLimb;
    if (last.d1 != d) {
        last = {d, 0, ReciprocalFast(d)};
    }
    return last.reciprocal;
}

// The last two-limb divisor of the four-by-two path, with both of its reciprocals.
struct LastWideDivisor {
    Limb d1 = 0;
    Limb d0 = 0;
    Limb reciprocal = 0;
    Limb wide1 = 0;
    Limb wide0 = 0;
};
thread_local LastWideDivisor t_LastWide;

const LastWideDivisor& CachedWideReciprocal(Limb d1, Limb d0) noexcept {
    LastWideDivisor& last = t_LastWide;
    if (last.d1 != d1 || last.d0 != d0) {
        // floor((2^256 - 1) / D) = 2^128 + (wide1:wide0) for a normalised D.
        const Limb v = Reciprocal3By2(d1, d0);
        const Limb ones[4] = {~Limb{0}, ~Limb{0}, ~Limb{0}, ~Limb{0}};
        Limb q[3];
        Limb r1;
        Limb r0;
        DivByTwoLimbs(q, ones, 4, {0, d1, d0, v}, r1, r0);
        last = {d1, d0, v, q[1], q[0]};
    }
    return last;
}

Limb CachedReciprocal3By2(Limb d1, Limb d0) noexcept {
    LastDivisor& last = t_LastTwoLimbs;
    if (last.d1 != d1 || last.d0 != d0) {
        last = {d1, d0, Reciprocal3By2(d1, d0)};
    }
    return last.reciprocal;
}

// q = a / d (q may be a); returns the remainder.
Limb DivRemLimb(Limb* q, const Limb* a, std::uint32_t n, Limb d) noexcept {
#ifdef TW_BIGINT_DIVQ
    if (n <= 4) {
        // Up to the four limbs of the game's amounts the divide instruction, which is quick on
        // current processors, beats the multiply chain of a reciprocal (measured on both).
        Limb r = 0;
        for (std::uint32_t i = n; i-- > 0;) {
            q[i] = DivWideHardware(r, a[i], d, r);
        }
        return r;
    }
#endif
    int s;
    Limb inv;
    const int k = DigitCount(d) - 1;
    if (kPow10[k] == d) {
        s = kPow10Divisors.entry[k].shift;
        inv = kPow10Divisors.entry[k].reciprocal;
    } else {
        s = std::countl_zero(d);
        inv = CachedReciprocal(d << s);
    }
    const Limb dn = d << s;
    // The shifted dividend has n + 1 limbs; when the top limb of a is below d, the top two of them
    // are already a remainder, which takes one step off the dependency chain.
    std::uint32_t i = n;
    Limb r;
    if (s == 0) {
        r = 0;
        if (a[n - 1] < d) {
            r = a[--i];
            q[i] = 0;
        }
        while (i-- > 0) {
            q[i] = Div2By1(r, a[i], dn, inv, r);
        }
        return r;
    }
    const auto shifted = [a, s](std::uint32_t k) noexcept { return (a[k] << s) | (k > 0 ? a[k - 1] >> (64 - s) : 0); };
    r = a[n - 1] >> (64 - s);
    if (a[n - 1] < d) {
        r = shifted(--i);
        q[i] = 0;
    }
    while (i-- > 0) {
        q[i] = Div2By1(r, shifted(i), dn, inv, r);
    }
    return r >> s;
}

// q = a / (b1:b0) for a top limb b1 != 0 and na >= 2; q holds na - 1 limbs.
void DivTwoLimbs(Limb* q, const Limb* a, std::uint32_t na, Limb b1, Limb b0) noexcept {
    const int s = std::countl_zero(b1);
    const Limb d1 = (b1 << s) | ((b0 >> 1) >> (63 - s));
    const Limb d0 = b0 << s;
    Limb r1;
    Limb r0;
    DivByTwoLimbs(q, a, na, {s, d1, d0, CachedReciprocal3By2(d1, d0)}, r1, r0);
}

// Long division with trial quotient limbs (nb >= 2, |a| >= |b|); q holds na - nb + 1 limbs.
void DivLimbs(Limb* q, const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
    Limb un[kMaxLimbs + 1];
    Limb vn[kMaxLimbs];
    const int s = std::countl_zero(b[nb - 1]);
    if (s == 0) {
        std::copy(b, b + nb, vn);
        std::copy(a, a + na, un);
        un[na] = 0;
    } else {
        for (std::uint32_t i = nb - 1; i > 0; --i) {
            vn[i] = (b[i] << s) | (b[i - 1] >> (64 - s));
        }
        vn[0] = b[0] << s;
        un[na] = a[na - 1] >> (64 - s);
        for (std::uint32_t i = na - 1; i > 0; --i) {
            un[i] = (a[i] << s) | (a[i - 1] >> (64 - s));
        }
        un[0] = a[0] << s;
    }
    const Limb vTop = vn[nb - 1];
    const Limb vNext = vn[nb - 2];
    const Limb inv = CachedReciprocal(vTop);

    std::uint32_t steps = na - nb + 1;
    if (un[na] == 0) {
        // Nothing was shifted out: the top nb limbs alone give the highest quotient limb, 0 or 1.
        Limb* window = un + (na - nb);
        Limb top = 0;
        if (CompareLimbs(window, nb, vn, nb) >= 0) {
            Limb borrow = 0;
            for (std::uint32_t i = 0; i < nb; ++i) {
                window[i] = SubBorrow(window[i], vn[i], borrow);
            }
            top = 1;
        }
        q[na - nb] = top;
        --steps;
    }

    for (std::uint32_t j = steps; j-- > 0;) {
        const Limb u2 = un[j + nb];
        const Limb u1 = un[j + nb - 1];
        const Limb u0 = un[j + nb - 2];
        Limb qhat;
        Limb rhat;
        bool rhatOverflow = false;
        if (u2 >= vTop) {
            qhat = ~Limb{0};
            rhat = u1 + vTop;
            rhatOverflow = rhat < u1;
        } else {
            qhat = Div2By1(u2, u1, vTop, inv, rhat);
        }
        while (!rhatOverflow) {
            Limb ph;
            const Limb pl = MulWide(qhat, vNext, ph);
            if (ph < rhat || (ph == rhat && pl <= u0)) {
                break;
            }
            --qhat;
            rhat += vTop;
            rhatOverflow = rhat < vTop;
        }

        Limb carry = 0;
        Limb borrow = 0;
        Limb* row = un + j;
        for (std::uint32_t i = 0; i < nb; ++i) {
            const Limb product = MulAddAdd(qhat, vn[i], carry, 0, carry);
            row[i] = SubBorrow(row[i], product, borrow);
        }
        row[nb] = SubBorrow(row[nb], carry, borrow);
        if (borrow != 0) {
            // The trial limb was one too large: add the divisor back once.
            --qhat;
            Limb c = 0;
            for (std::uint32_t i = 0; i < nb; ++i) {
                row[i] = AddCarry(row[i], vn[i], c);
            }
            row[nb] += c;
        }
        q[j] = qhat;
    }
}

}  // namespace

// ---- storage and hashing ----------------------------------------------------------------------

void BigInteger::CopyHeap(const BigInteger& other) {
    Limb* p = new Limb[other.m_Size];
    std::memcpy(p, other.m_Heap, other.m_Size * sizeof(Limb));
    m_Heap = p;
}

void BigInteger::Finish(std::uint32_t limbs, bool negative) {
    if (limbs > kMaxLimbs) {
        ThrowTooLarge();
    }
    if (!IsInline() && limbs <= kInlineLimbs) {
        Limb* heap = m_Heap;
        std::memcpy(m_Inline, heap, limbs * sizeof(Limb));
        std::fill(m_Inline + limbs, m_Inline + kInlineLimbs, Limb{0});
        delete[] heap;
    }
    m_Size = limbs;
    m_Negative = negative && !IsZero();
}

std::size_t BigInteger::Hash() const noexcept {
    std::uint64_t h = m_Negative ? 0xFF51AFD7ED558CCDull : 0x9E3779B97F4A7C15ull;
    const Limb* p = Data();
    for (std::uint32_t i = 0; i < m_Size; ++i) {
        h ^= p[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
}

// ---- arithmetic -------------------------------------------------------------------------------

int BigInteger::CompareMagnitude(const BigInteger& a, const BigInteger& b) noexcept {
    return CompareLimbs(a.Data(), a.m_Size, b.Data(), b.m_Size);
}

BigInteger BigInteger::AddSigned(const BigInteger& a, const BigInteger& b, bool negateB) {
    const bool bNegative = b.m_Negative != negateB;
    const Limb* ap = a.Data();
    const Limb* bp = b.Data();
    std::uint32_t na = a.m_Size;
    std::uint32_t nb = b.m_Size;
    BigInteger r;
    if (a.m_Negative == bNegative) {
        if (na < nb) {
            std::swap(ap, bp);
            std::swap(na, nb);
        }
        if (na + 1 <= 2 * kInlineLimbs) {
            // A sum that may still fit inline is built on the stack first.
            Limb sum[2 * kInlineLimbs];
            const std::uint32_t n = AddLimbs(sum, ap, na, bp, nb);
            std::copy(sum, sum + n, r.Allocate(n));
            r.Finish(n, a.m_Negative);
            return r;
        }
        Limb* rp = r.Allocate(na + 1);
        r.Finish(AddLimbs(rp, ap, na, bp, nb), a.m_Negative);
        return r;
    }
    const int order = CompareLimbs(ap, na, bp, nb);
    if (order == 0) {
        return r;
    }
    bool negative = a.m_Negative;
    if (order < 0) {
        std::swap(ap, bp);
        std::swap(na, nb);
        negative = bNegative;
    }
    Limb* rp = r.Allocate(na);
    r.Finish(SubLimbs(rp, ap, na, bp, nb), negative);
    return r;
}

BigInteger BigInteger::MultiplySmall(const BigInteger& a, const BigInteger& b) {
    const BigInteger* big = &a;
    const BigInteger* small = &b;
    if (a.m_Size < b.m_Size) {
        std::swap(big, small);
    }
    // One named result on every path, so it is built in place (see MultiplyOne).
    BigInteger r(Uninitialised{});
    Limb* z = r.m_Inline;
    if (small->IsZero()) {
        r.SetZero();
        return r;
    }
    const std::uint32_t na = big->m_Size;
    const std::uint32_t nb = small->m_Size;
    const Limb* x = big->m_Inline;
    const Limb* y = small->m_Inline;
    Limb top = 0;
    switch (na * 8 + nb) {
        case 3 * 8 + 1: top = MulFixed<3, 1>(z, x, y); break;
        case 3 * 8 + 2: top = MulFixed<3, 2>(z, x, y); break;
        case 3 * 8 + 3: top = MulFixed<3, 3>(z, x, y); break;
        case 4 * 8 + 1: top = MulFixed<4, 1>(z, x, y); break;
        case 4 * 8 + 2: top = MulFixed<4, 2>(z, x, y); break;
        case 4 * 8 + 3: top = MulFixed<4, 3>(z, x, y); break;
#ifdef TW_BIGINT_MUL4_ASM
        default: top = g_HasMulx ? Mul4x4Mulx(z, x, y) : Mul4x4(z, x, y); break;
#else
        default: top = MulFixed<4, 4>(z, x, y); break;
#endif
    }
    const std::uint32_t n = na + nb;
    r.m_Negative = a.m_Negative != b.m_Negative;
    if (n <= kInlineLimbs) {
        z[n - 1] = top;
        for (std::uint32_t i = n; i < kInlineLimbs; ++i) {
            z[i] = 0;
        }
        r.m_Size = top != 0 ? n : n - 1;
        return r;
    }
    // Four by four limbs: the eighth limb is usually zero and the product stays inline.
    if (top == 0) {
        r.m_Size = kInlineLimbs;
        return r;
    }
    Limb* heap = new Limb[kInlineLimbs + 1];
    std::copy(z, z + kInlineLimbs, heap);
    heap[kInlineLimbs] = top;
    r.m_Heap = heap;
    r.m_Size = kInlineLimbs + 1;
    return r;
}

BigInteger BigInteger::Multiply(const BigInteger& a, const BigInteger& b) {
    const Limb* ap = a.Data();
    const Limb* bp = b.Data();
    std::uint32_t na = a.m_Size;
    std::uint32_t nb = b.m_Size;
    BigInteger r;
    if (a.IsZero() || b.IsZero()) {
        return r;
    }
    // A product of na- and nb-limb values needs at least na + nb - 1 limbs.
    if (na + nb - 1 > kMaxLimbs) {
        ThrowTooLarge();
    }
    if (na < nb) {
        std::swap(ap, bp);
        std::swap(na, nb);
    }
    const std::uint32_t n = na + nb;
    if (n <= 2 * kInlineLimbs) {
        // A product that may still fit inline is built on the stack first.
        Limb product[2 * kInlineLimbs];
        MulLimbs(product, ap, na, bp, nb);
        const std::uint32_t size = product[n - 1] == 0 ? n - 1 : n;
        std::copy(product, product + size, r.Allocate(size));
        r.Finish(size, a.m_Negative != b.m_Negative);
        return r;
    }
    Limb* rp = r.Allocate(n);
    MulLimbs(rp, ap, na, bp, nb);
    r.Finish(rp[n - 1] == 0 ? n - 1 : n, a.m_Negative != b.m_Negative);
    return r;
}

BigInteger BigInteger::Divide(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) {
        throw BigIntegerException("Cannot divide by zero.",
                                  std::make_exception_ptr(std::domain_error("Attempted to divide by zero.")));
    }
    // Only prvalues are returned here, so each path builds its quotient in place; returning a
    // named value on one path and a call's result on another made g++ copy the quotient out of a
    // just-written stack slot (a store-forwarding stall).
    if (CompareLimbs(a.Data(), a.m_Size, b.Data(), b.m_Size) < 0) {
        return BigInteger();
    }
    if (a.m_Size <= kSmallLimbs) {
        if (b.m_Size == 1) {
            return DivideFourByOne(a, b);
        }
        if (b.m_Size == 2) {
            return DivideFourByTwo(a, b);
        }
    }
    return DivideLong(a, b);
}

// |a| >= |b|, a of at most four limbs and b of one: the amount scaled down by a factor.
BigInteger BigInteger::DivideFourByOne(const BigInteger& a, const BigInteger& b) noexcept {
    const std::uint32_t na = a.m_Size;
    BigInteger q(Uninitialised{});
    Limb* z = q.m_Inline;
    for (std::uint32_t i = na; i < kInlineLimbs; ++i) {
        z[i] = 0;
    }
    DivRemLimb(z, a.m_Inline, na, b.m_Inline[0]);
    // |a| >= |b| leaves a non-zero quotient, one limb shorter at most.
    q.m_Size = z[na - 1] != 0 ? na : na - 1;
    q.m_Negative = a.m_Negative != b.m_Negative;
    return q;
}

// |a| >= |b| > 0.
BigInteger BigInteger::DivideLong(const BigInteger& a, const BigInteger& b) {
    const Limb* ap = a.Data();
    const Limb* bp = b.Data();
    const std::uint32_t na = a.m_Size;
    const std::uint32_t nb = b.m_Size;
    BigInteger q;
    const bool negative = a.m_Negative != b.m_Negative;
    std::uint32_t n = na - nb + 1;
    Limb* qp = q.Allocate(n);
    if (nb == 1) {
        DivRemLimb(qp, ap, na, bp[0]);
    } else if (nb == 2) {
        DivTwoLimbs(qp, ap, na, bp[1], bp[0]);
    } else {
        DivLimbs(qp, ap, na, bp, nb);
    }
    while (n > 1 && qp[n - 1] == 0) {
        --n;
    }
    if (q.IsInline()) {
        // Nothing to move or check: set the size and sign in place.
        q.m_Size = n;
        q.m_Negative = negative && !q.IsZero();
        return q;
    }
    q.Finish(n, negative);
    return q;
}

// a of at most four limbs over b of two, the game's amount over a price or a maximum; |a| < |b|
// comes out as zero.
// The zero limbs above a's size make one straight-line sequence serve every size: the limbs and
// the divisor stay in registers (the general loop reloaded the divisor and spilled on its
// dependency chain), a top quotient limb of zero costs no step, and the lower two quotient limbs
// come out of one four-by-two step.
BigInteger BigInteger::DivideFourByTwo(const BigInteger& a, const BigInteger& b) noexcept {
    const Limb* x = a.m_Inline;
    const Limb b1 = b.m_Inline[1];
    const Limb b0 = b.m_Inline[0];
    const int s = std::countl_zero(b1);
    // Two shifts, so that s == 0 shifts by 64 nowhere.
    const auto high = [s](Limb v) noexcept { return (v >> 1) >> (63 - s); };
    const Limb d1 = (b1 << s) | high(b0);
    const Limb d0 = b0 << s;
    const LastWideDivisor& reciprocals = CachedWideReciprocal(d1, d0);
    const Limb v = reciprocals.reciprocal;
    const Limb u3 = (x[3] << s) | high(x[2]);
    const Limb u2 = (x[2] << s) | high(x[1]);
    const Limb u1 = (x[1] << s) | high(x[0]);
    const Limb u0 = x[0] << s;
    // The running remainder starts as the top two limbs of the shifted dividend, below the divisor.
    Limb r1 = high(x[3]);
    Limb r0 = u3;
    const auto step = [&](Limb next) noexcept {
        if (r1 == 0 && r0 < d1) {
            // (r0:next) < (d1:0): the quotient limb is zero and the remainder moves down a limb.
            r1 = r0;
            r0 = next;
            return Limb{0};
        }
        return Div3By2(r1, r0, next, d1, d0, v, r1, r0);
    };
    const Limb q2 = step(u2);
    // (r1:r0) is now below the divisor, so the last two quotient limbs come out of one step.
    Limb q1;
    Limb q0;
    Div4By2(r1, r0, u1, u0, d1, d0, reciprocals.wide1, reciprocals.wide0, q1, q0, r1, r0);
    BigInteger q(Uninitialised{});
    Limb* z = q.m_Inline;
    z[0] = q0;
    z[1] = q1;
    z[2] = q2;
    for (std::uint32_t i = 3; i < kInlineLimbs; ++i) {
        z[i] = 0;
    }
    std::uint32_t n = q1 != 0 ? 2 : 1;
    n = q2 != 0 ? 3 : n;
    q.m_Size = n;
    q.m_Negative = a.m_Negative != b.m_Negative && (q0 | q1 | q2) != 0;
    return q;
}

#ifdef TW_BIGINT_MUL4_ASM
// Asked of cpuid directly: clang 14's __builtin_cpu_supports knows no "adx".
bool bigint_detail::CpuHasMulx() noexcept {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    constexpr unsigned kBmi2 = 1u << 8, kAdx = 1u << 19;  // leaf 7, EBX
    return (b & kBmi2) != 0 && (b & kAdx) != 0;
}
#endif

}  // namespace tw::game
