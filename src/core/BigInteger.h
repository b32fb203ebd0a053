#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tw::game {

// Raised by parsing, division by zero and results beyond the largest big number.
class BigIntegerException : public std::runtime_error {
public:
    explicit BigIntegerException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), m_Inner(std::move(inner)) {}

    const std::exception_ptr& InnerException() const noexcept { return m_Inner; }

private:
    std::exception_ptr m_Inner;
};

enum class Sign : std::uint8_t { Positive = 0, Negative = 1 };

// How big numbers read on screen: "1.23aa" (letters, the default) or "1.23e15" (scientific).
enum class NumberFormat : std::uint8_t { Letters = 0, Scientific = 1 };

namespace bigint_detail {

using Limb = std::uint64_t;

// The 128-bit type is a compiler extension; every use has a portable branch beside it.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;
#define TW_BIGINT_WIDE 1
#endif

// a * b + c + d never overflows two limbs.
inline Limb MulAddAdd(Limb a, Limb b, Limb c, Limb d, Limb& hi) noexcept {
#ifdef TW_BIGINT_WIDE
    // Both halves from one 128-bit product (one mul), but the sums in 64 bits: g++ spills 128-bit
    // sums to the stack.
    const Wide p = static_cast<Wide>(a) * b;
    Limb h = static_cast<Limb>(p >> 64);
    Limb lo = static_cast<Limb>(p);
#else
    const Limb a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
    const Limb p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const Limb mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    Limb h = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    Limb lo = (mid << 32) | (p00 & 0xffffffffu);
#endif
    lo += c;
    h += lo < c;
    lo += d;
    h += lo < d;
    hi = h;
    return lo;
}

// Carry chains for the fixed-width paths: on x86-64 the compiler's add-with-carry builtins become
// one adc/sbb per limb and keep the carry in the flags; elsewhere plain compares do the same job.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
using Carry = unsigned char;
inline Carry Adc(Carry c, Limb a, Limb b, Limb& out) noexcept {
    unsigned long long r;
    c = __builtin_ia32_addcarryx_u64(c, a, b, &r);
    out = r;
    return c;
}
inline Carry Sbb(Carry c, Limb a, Limb b, Limb& out) noexcept {
    unsigned long long r;
#if defined(__clang__)
    c = __builtin_ia32_subborrow_u64(c, a, b, &r);
#else
    c = __builtin_ia32_sbb_u64(c, a, b, &r);
#endif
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

}  // namespace bigint_detail

// Immutable arbitrary-precision signed integer for coins, costs, damage and hit points.
// Magnitudes are limited to below 65536^1280 (2^20480); a result that would need more throws.
// Values up to 7 64-bit limbs (over 130 decimal digits) live inline, so everything the game
// handles per frame is computed without touching the heap; values up to 4 limbs (77 digits) take
// fixed-width paths written out below and in BigIntegerArithmetic.cpp.
class BigInteger {
    using Limb = bigint_detail::Limb;

public:
    static constexpr int NumberBase = 65536;
    static constexpr int MaxSize = 1280;
    static constexpr int RatioToBinaryDigits = 16;

    static const BigInteger Zero;
    static const BigInteger One;
    static const BigInteger Two;
    static const BigInteger Ten;

    constexpr BigInteger() noexcept : m_Size(1), m_Negative(false), m_Inline{0} {}

    constexpr BigInteger(std::int64_t value) noexcept
        : m_Size(1),
          m_Negative(value < 0),
          m_Inline{value < 0 ? Limb{0} - static_cast<Limb>(value) : static_cast<Limb>(value)} {}

    // Without this a size_t above 2^63 would silently turn negative.
    template <std::unsigned_integral U>
    requires(sizeof(U) == sizeof(Limb)) constexpr BigInteger(U value) noexcept
        : m_Size(1), m_Negative(false), m_Inline{static_cast<Limb>(value)} {}

    // A float would be truncated without notice; scale and truncate explicitly instead.
    template <std::floating_point F>
    BigInteger(F) = delete;

    // Decimal text: surrounding white space is ignored, a fraction after "." is cut off, one
    // leading "-" is allowed; anything else throws "Invalid numeric string.".
    explicit BigInteger(std::string_view text);

    BigInteger(const BigInteger& other) : m_Size(other.m_Size), m_Negative(other.m_Negative) {
        if (other.IsInline()) {
            std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        } else {
            CopyHeap(other);
        }
    }

    BigInteger(BigInteger&& other) noexcept : m_Size(other.m_Size), m_Negative(other.m_Negative) {
        std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        if (!other.IsInline()) {
            other.SetZero();
        }
    }

    BigInteger& operator=(const BigInteger& other) {
        if (this != &other) {
            BigInteger copy(other);
            *this = std::move(copy);
        }
        return *this;
    }

    BigInteger& operator=(BigInteger&& other) noexcept {
        if (this != &other) {
            if (!IsInline()) {
                delete[] m_Heap;
            }
            m_Size = other.m_Size;
            m_Negative = other.m_Negative;
            std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
            if (!other.IsInline()) {
                other.SetZero();
            }
        }
        return *this;
    }

    ~BigInteger() {
        if (!IsInline()) {
            delete[] m_Heap;
        }
    }

    // "-" for negative values, then the digits without leading zeros; zero is "0".
    std::string ToString() const;

    // Number of decimal digits of the magnitude; zero has 1.
    int Length() const;

    // Display text in the run's display format: LettersString() or ScientificString().
    std::string CustomString() const {
        return s_DisplayFormat == NumberFormat::Scientific ? ScientificString() : LettersString();
    }
    // Abbreviated: "999", "1.23k", "4.56m" ... "7.89ao", or "full" beyond 60 characters.
    std::string LettersString() const;
    // Below 1000 in magnitude the plain digits; else three significant digits and the power of
    // ten: "1.23e15", "-5.00e3"; 999999 rounds to "1.00e6". No upper bound.
    std::string ScientificString() const;
    // The player's choice; everything shown after the change follows it.
    static NumberFormat DisplayFormat() noexcept { return s_DisplayFormat; }
    static void SetDisplayFormat(NumberFormat format) noexcept { s_DisplayFormat = format; }

    // this / fenmu as a float, for progress and hit-point bars.
    float DivideFloat(const BigInteger& fenmu) const;
    float DivideFloatLessOne(const BigInteger& fenmu) const;
    float DivideFloatOverOne(const BigInteger& fenmu) const;

    bool Equals(const BigInteger& other) const noexcept { return *this == other; }
    std::size_t Hash() const noexcept;

    Sign GetSign() const noexcept { return m_Negative ? Sign::Negative : Sign::Positive; }
    bool IsNegative() const noexcept { return m_Negative; }
    bool IsZero() const noexcept { return m_Size == 1 && m_Inline[0] == 0; }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1) {
            return AddOne(a, b, b.m_Negative);
        }
        if (a.m_Size <= kSmallLimbs && b.m_Size <= kSmallLimbs) {
            return AddSmall(a, b, b.m_Negative);
        }
        return AddSigned(a, b, false);
    }

    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1) {
            return AddOne(a, b, !b.m_Negative);
        }
        if (a.m_Size <= kSmallLimbs && b.m_Size <= kSmallLimbs) {
            return AddSmall(a, b, !b.m_Negative);
        }
        return AddSigned(a, b, true);
    }

    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1) {
            return MultiplyOne(a, b);
        }
        if (a.m_Size <= kSmallLimbs && b.m_Size <= kSmallLimbs) {
            if (b.m_Size == 1) {
                return a.m_Size <= 2 ? MultiplyByLimb<2>(a, b) : MultiplyByLimb<kSmallLimbs>(a, b);
            }
            if (a.m_Size == 1) {
                return b.m_Size <= 2 ? MultiplyByLimb<2>(b, a) : MultiplyByLimb<kSmallLimbs>(b, a);
            }
            if (a.m_Size <= 2 && b.m_Size <= 2) {
                return MultiplyTwo(a, b);
            }
            return MultiplySmall(a, b);
        }
        return Multiply(a, b);
    }

    // Quotient truncated toward zero; throws "Cannot divide by zero.".
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1 && b.m_Inline[0] != 0) {
            return BigInteger(Magnitude{}, a.m_Inline[0] / b.m_Inline[0], a.m_Negative != b.m_Negative);
        }
        // Straight to the fixed-width paths: one call level less is a tenth of their time.
        if (a.m_Size <= kSmallLimbs) {
            if (b.m_Size == 1 && b.m_Inline[0] != 0) {
                return DivideFourByOne(a, b);  // a has two limbs or more here, so |a| > |b|
            }
            if (b.m_Size == 2) {
                return DivideFourByTwo(a, b);
            }
        }
        return Divide(a, b);
    }

    BigInteger& operator+=(const BigInteger& other) { return *this = *this + other; }
    BigInteger& operator-=(const BigInteger& other) { return *this = *this - other; }
    BigInteger& operator*=(const BigInteger& other) { return *this = *this * other; }
    BigInteger& operator/=(const BigInteger& other) { return *this = *this / other; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.m_Size != b.m_Size || a.m_Negative != b.m_Negative) {
            return false;
        }
        if (a.IsInline()) {
            return CompareInline(a, b) == 0;
        }
        return std::memcmp(a.m_Heap, b.m_Heap, a.m_Size * sizeof(Limb)) == 0;
    }

    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.m_Negative != b.m_Negative) {
            return a.m_Negative ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        int magnitude;
        if (BothSmall(a, b)) {
            magnitude = CompareSmall(a, b);
        } else if (a.IsInline() && b.IsInline()) {
            magnitude = CompareInline(a, b);
        } else {
            magnitude = CompareMagnitude(a, b);
        }
        return (a.m_Negative ? -magnitude : magnitude) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    static inline NumberFormat s_DisplayFormat = NumberFormat::Letters;
    static constexpr std::uint32_t kInlineLimbs = 7;
    static constexpr std::uint32_t kSmallLimbs = 4;

    struct Magnitude {};
    struct Uninitialised {};
    // The caller writes every limb and the size; the size is set so that unwinding is safe.
    explicit BigInteger(Uninitialised) noexcept : m_Size(1), m_Negative(false) {}
    constexpr BigInteger(Magnitude, Limb magnitude, bool negative) noexcept
        : m_Size(1), m_Negative(negative && magnitude != 0), m_Inline{magnitude} {}

    bool IsInline() const noexcept { return m_Size <= kInlineLimbs; }
    const Limb* Data() const noexcept { return IsInline() ? m_Inline : m_Heap; }

    void SetZero() noexcept {
        m_Size = 1;
        m_Negative = false;
        for (Limb& limb : m_Inline) {
            limb = 0;
        }
    }

    void CopyHeap(const BigInteger& other);
    // On a fresh zero value: room for `limbs` limbs, inline when they fit. Defined here so that
    // the arithmetic and the parser, which live in different files, both inline it.
    Limb* Allocate(std::uint32_t limbs) {
        if (limbs <= kInlineLimbs) {
            m_Size = limbs;
            return m_Inline;
        }
        Limb* p = new Limb[limbs];
        m_Heap = p;
        m_Size = limbs;
        return p;
    }
    void Finish(std::uint32_t limbs, bool negative);

    // Both inline: limbs above the size are zero, so the larger size bounds the scan.
    static int CompareInline(const BigInteger& a, const BigInteger& b) noexcept {
        for (std::uint32_t i = a.m_Size > b.m_Size ? a.m_Size : b.m_Size; i-- > 0;) {
            if (a.m_Inline[i] != b.m_Inline[i]) {
                return a.m_Inline[i] < b.m_Inline[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // a + (bNegative ? -|b| : |b|) for one-limb values.
    static BigInteger AddOne(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept {
        BigInteger r;
        const Limb x = a.m_Inline[0];
        const Limb y = b.m_Inline[0];
        if (a.m_Negative == bNegative) {
            const Limb sum = x + y;
            const Limb carry = sum < x ? 1 : 0;
            r.m_Inline[0] = sum;
            r.m_Inline[1] = carry;
            r.m_Size = 1 + static_cast<std::uint32_t>(carry);
            r.m_Negative = a.m_Negative;
        } else {
            const bool aLarger = x >= y;
            r.m_Inline[0] = aLarger ? x - y : y - x;
            r.m_Negative = (aLarger ? a.m_Negative : bNegative) && x != y;
        }
        return r;
    }

    // a + (bNegative ? -|b| : |b|) for values of at most W limbs, W being 2 or 4. Limbs above the
    // size are zero, so one fixed carry chain serves every size up to W. Inlined into the
    // operators and written out limb by limb: the call and the second size dispatch cost more
    // than the chain, and g++ keeps neither lambdas nor arrays in registers at this size. Each
    // limb goes straight into the result (a stack copy read back with wider loads stalls store
    // forwarding).
    template <std::uint32_t W>
    [[gnu::always_inline]] static void AddFixed(BigInteger& r, const BigInteger& a, const BigInteger& b,
                                                bool bNegative) noexcept {
        static_assert(W == 2 || W == 4);
        using bigint_detail::Adc;
        using bigint_detail::Carry;
        using bigint_detail::Sbb;
        const Limb* x = a.m_Inline;
        const Limb* y = b.m_Inline;
        Limb* out = r.m_Inline;
        Limb z0;
        Limb z1;
        Limb z2 = 0;
        Limb z3 = 0;
        Limb top = 0;
        bool negative;
        if (a.m_Negative == bNegative) {
            Carry c = Adc(0, x[0], y[0], z0);
            c = Adc(c, x[1], y[1], z1);
            if constexpr (W == 4) {
                c = Adc(c, x[2], y[2], z2);
                c = Adc(c, x[3], y[3], z3);
            }
            top = c;
            negative = a.m_Negative;  // |a| + |b| is zero only when a is, and zero is positive
        } else {
            // Both differences side by side, then a select: no branch on which magnitude is larger,
            // and the two chains run in parallel.
            Limb d0;
            Limb d1;
            Limb d2 = 0;
            Limb d3 = 0;
            Limb e0;
            Limb e1;
            Limb e2 = 0;
            Limb e3 = 0;
            Carry borrow = Sbb(0, x[0], y[0], d0);
            borrow = Sbb(borrow, x[1], y[1], d1);
            if constexpr (W == 4) {
                borrow = Sbb(borrow, x[2], y[2], d2);
                borrow = Sbb(borrow, x[3], y[3], d3);
            }
            Carry other = Sbb(0, y[0], x[0], e0);
            other = Sbb(other, y[1], x[1], e1);
            if constexpr (W == 4) {
                other = Sbb(other, y[2], x[2], e2);
                other = Sbb(other, y[3], x[3], e3);
            }
            const bool swapped = borrow != 0;
            z0 = swapped ? e0 : d0;
            z1 = swapped ? e1 : d1;
            z2 = swapped ? e2 : d2;
            z3 = swapped ? e3 : d3;
            negative = (swapped ? bNegative : a.m_Negative) && (z0 | z1 | z2 | z3) != 0;
        }
        out[0] = z0;
        out[1] = z1;
        if constexpr (W == 4) {
            out[2] = z2;
            out[3] = z3;
        }
        out[W] = top;
        for (std::uint32_t i = W + 1; i < kInlineLimbs; ++i) {
            out[i] = 0;
        }
        std::uint32_t n = z1 != 0 ? 2 : 1;
        n = z2 != 0 ? 3 : n;
        n = z3 != 0 ? 4 : n;
        r.m_Size = top != 0 ? W + 1 : n;
        r.m_Negative = negative;
    }

    [[gnu::always_inline]] static BigInteger AddSmall(const BigInteger& a, const BigInteger& b, bool bNegative) noexcept {
        BigInteger r(Uninitialised{});
        if ((a.m_Size | b.m_Size) <= 2) {
            AddFixed<2>(r, a, b, bNegative);
        } else {
            AddFixed<kSmallLimbs>(r, a, b, bNegative);
        }
        return r;
    }

    // Magnitude order of two values of at most kSmallLimbs limbs, from the top limb down; the
    // zero limbs above the sizes make the sizes themselves irrelevant.
    static int CompareSmall(const BigInteger& a, const BigInteger& b) noexcept {
        const Limb* x = a.m_Inline;
        const Limb* y = b.m_Inline;
        if (x[3] != y[3]) {
            return x[3] < y[3] ? -1 : 1;
        }
        if (x[2] != y[2]) {
            return x[2] < y[2] ? -1 : 1;
        }
        if (x[1] != y[1]) {
            return x[1] < y[1] ? -1 : 1;
        }
        return x[0] < y[0] ? -1 : (x[0] != y[0] ? 1 : 0);
    }

    static bool BothSmall(const BigInteger& a, const BigInteger& b) noexcept {
        return a.m_Size <= kSmallLimbs && b.m_Size <= kSmallLimbs;
    }

    // Every operator returns a prvalue so the result is built in place: moving a just-written
    // value costs a store-forwarding stall that is larger than the arithmetic.
    static BigInteger MultiplyOne(const BigInteger& a, const BigInteger& b) noexcept {
        const Limb x = a.m_Inline[0];
        const Limb y = b.m_Inline[0];
        Limb hi;
        BigInteger r(Magnitude{}, bigint_detail::MulAddAdd(x, y, 0, 0, hi), false);
        r.m_Inline[1] = hi;
        r.m_Size = hi != 0 ? 2 : 1;
        r.m_Negative = a.m_Negative != b.m_Negative && x != 0 && y != 0;
        return r;
    }

    // Both values of at most two limbs: four products over the zero-padded limbs, no loops.
    static BigInteger MultiplyTwo(const BigInteger& a, const BigInteger& b) noexcept {
        using bigint_detail::MulAddAdd;
        BigInteger r(Uninitialised{});
        const Limb* x = a.m_Inline;
        const Limb* y = b.m_Inline;
        Limb* z = r.m_Inline;
        Limb z0;
        Limb z1;
        Limb z2;
        Limb z3;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        // Column by column with the carries in the flags; g++ spills them through setb otherwise.
        Limb h;
        __asm__(
            "movq (%[x]), %%rax\n\t"
            "mulq (%[y])\n\t"
            "movq %%rax, %[z0]\n\t"
            "movq %%rdx, %[z1]\n\t"
            "movq (%[x]), %%rax\n\t"
            "mulq 8(%[y])\n\t"
            "xorl %k[z2], %k[z2]\n\t"
            "xorl %k[z3], %k[z3]\n\t"
            "addq %%rax, %[z1]\n\t"
            "movq %%rdx, %[h]\n\t"
            "movq 8(%[x]), %%rax\n\t"
            "adcq $0, %[h]\n\t"
            "mulq (%[y])\n\t"
            "addq %%rax, %[z1]\n\t"
            "adcq %%rdx, %[h]\n\t"
            "adcq $0, %[z3]\n\t"
            "movq 8(%[x]), %%rax\n\t"
            "mulq 8(%[y])\n\t"
            "addq %[h], %%rax\n\t"
            "adcq %%rdx, %[z3]\n\t"
            "movq %%rax, %[z2]\n\t"
            : [z0] "=&r"(z0), [z1] "=&r"(z1), [z2] "=&r"(z2), [z3] "=&r"(z3), [h] "=&r"(h)
            : [x] "r"(x), [y] "r"(y), "m"(*reinterpret_cast<const Limb(*)[2]>(x)),
              "m"(*reinterpret_cast<const Limb(*)[2]>(y))
            : "rax", "rdx", "cc");
#else
        Limb c0;
        Limb c1;
        z0 = MulAddAdd(x[0], y[0], 0, 0, c0);
        const Limb t1 = MulAddAdd(x[1], y[0], c0, 0, c0);
        z1 = MulAddAdd(x[0], y[1], t1, 0, c1);
        z2 = MulAddAdd(x[1], y[1], c0, c1, z3);
#endif
        z[0] = z0;
        z[1] = z1;
        z[2] = z2;
        z[3] = z3;
        for (std::uint32_t i = 4; i < kInlineLimbs; ++i) {
            z[i] = 0;
        }
        std::uint32_t n = z1 != 0 ? 2 : 1;
        n = z2 != 0 ? 3 : n;
        n = z3 != 0 ? 4 : n;
        r.m_Size = n;
        r.m_Negative = a.m_Negative != b.m_Negative && (z0 | z1 | z2 | z3) != 0;
        return r;
    }

    // a of at most W limbs times a one-limb b: the game's amount x factor.
    template <std::uint32_t W>
    static BigInteger MultiplyByLimb(const BigInteger& a, const BigInteger& b) noexcept {
        BigInteger r(Uninitialised{});
        const Limb m = b.m_Inline[0];
        Limb* z = r.m_Inline;
        Limb carry = 0;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        if constexpr (W == 4) {
            // The four products are independent; only the adds form a chain, one carry per limb.
            // Written out because g++ routes the carries of the loop through setb and a register.
            const Limb* x = a.m_Inline;
            Limb l1;
            Limb h0;
            Limb l2;
            Limb h1;
            Limb l3;
            Limb h2;
            __asm__(
                "movq (%[x]), %%rax\n\t"
                "mulq %[m]\n\t"
                "movq %%rax, (%[z])\n\t"
                "movq %%rdx, %[h0]\n\t"
                "movq 8(%[x]), %%rax\n\t"
                "mulq %[m]\n\t"
                "movq %%rax, %[l1]\n\t"
                "movq %%rdx, %[h1]\n\t"
                "movq 16(%[x]), %%rax\n\t"
                "mulq %[m]\n\t"
                "movq %%rax, %[l2]\n\t"
                "movq %%rdx, %[h2]\n\t"
                "movq 24(%[x]), %%rax\n\t"
                "mulq %[m]\n\t"
                "addq %[h0], %[l1]\n\t"
                "adcq %[h1], %[l2]\n\t"
                "adcq %[h2], %%rax\n\t"
                "adcq $0, %%rdx\n\t"
                "movq %[l1], 8(%[z])\n\t"
                "movq %[l2], 16(%[z])\n\t"
                "movq %%rax, 24(%[z])\n\t"
                : "=&d"(carry), [l1] "=&r"(l1), [h0] "=&r"(h0), [l2] "=&r"(l2), [h1] "=&r"(h1), [l3] "=&a"(l3),
                  [h2] "=&r"(h2), "=m"(*reinterpret_cast<Limb(*)[4]>(z))
                : [x] "r"(x), [m] "r"(m), [z] "r"(z), "m"(*reinterpret_cast<const Limb(*)[4]>(x))
                : "cc");
        } else
#endif
        {
            for (std::uint32_t i = 0; i < W; ++i) {
                z[i] = bigint_detail::MulAddAdd(a.m_Inline[i], m, carry, 0, carry);
            }
        }
        z[W] = carry;
        for (std::uint32_t i = W + 1; i < kInlineLimbs; ++i) {
            z[i] = 0;
        }
        // Limbs above the size are zero, so the carry out of limb n - 1 is the only one set.
        const std::uint32_t n = a.m_Size;
        r.m_Size = m == 0 ? 1 : n + (z[n] != 0 ? 1 : 0);
        r.m_Negative = a.m_Negative != b.m_Negative && m != 0 && !a.IsZero();
        return r;
    }

    static BigInteger MultiplySmall(const BigInteger& a, const BigInteger& b);
    static BigInteger AddSigned(const BigInteger& a, const BigInteger& b, bool negateB);
    static BigInteger Multiply(const BigInteger& a, const BigInteger& b);
    static BigInteger Divide(const BigInteger& a, const BigInteger& b);
    static BigInteger DivideLong(const BigInteger& a, const BigInteger& b);
    static BigInteger DivideFourByOne(const BigInteger& a, const BigInteger& b) noexcept;
    static BigInteger DivideFourByTwo(const BigInteger& a, const BigInteger& b) noexcept;
    static int CompareMagnitude(const BigInteger& a, const BigInteger& b) noexcept;

    friend struct BigIntegerText;

    std::uint32_t m_Size;  // limbs in use, at least 1; the top limb is non-zero unless the value is 0
    bool m_Negative;       // never set for zero
    union {
        Limb m_Inline[kInlineLimbs];  // limbs above m_Size are kept zero
        Limb* m_Heap;                 // exactly when m_Size > kInlineLimbs
    };
};

inline constinit const BigInteger BigInteger::Zero{0};
inline constinit const BigInteger BigInteger::One{1};
inline constinit const BigInteger BigInteger::Two{2};
inline constinit const BigInteger BigInteger::Ten{10};

}  // namespace tw::game

template <>
struct std::hash<tw::game::BigInteger> {
    std::size_t operator()(const tw::game::BigInteger& value) const noexcept { return value.Hash(); }
};
