#include "core/BigInteger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace tw::game {

// Gives the file-local helpers read access to the limbs.
struct BigIntegerText {
    static const std::uint64_t* Limbs(const BigInteger& v) noexcept { return v.Data(); }
    static std::uint32_t Size(const BigInteger& v) noexcept { return v.m_Size; }
};

namespace {

using Limb = std::uint64_t;

constexpr std::uint32_t kMaxLimbs = 320;                  // 65536^1280 == 2^(64 * 320)
constexpr std::size_t kMaxDigits = 6166;                  // decimal digits of 2^20480 - 1
constexpr std::uint32_t kMaxChunks = kMaxDigits / 19 + 2;
constexpr Limb kChunk = 10000000000000000000ull;          // 10^19: the largest power of ten in a limb
constexpr int kChunkDigits = 19;
constexpr int kFullDigitBound = 291;                      // digits that keep both texts within double range
constexpr int kFullDigitBoundBits = 967;                  // bit length of 10^291

constexpr Limb kPow10[20] = {1ull,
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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr const char* kGroupSuffix[19] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                                          "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};

[[noreturn]] void ThrowTooLarge() { throw BigIntegerException("Result exceeds the largest big number."); }

// ---- limb primitives --------------------------------------------------------------------------

using bigint_detail::AddCarry;
using bigint_detail::MulAddAdd;
using bigint_detail::SubBorrow;
#ifdef TW_BIGINT_WIDE
using bigint_detail::Wide;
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

constexpr Limb kChunkReciprocal = Reciprocal(kChunk);
static_assert(kChunk >> 63 == 1, "10^19 must be a normalised divisor");

// The game scales amounts by powers of ten; their reciprocals are known at compile time.
struct Pow10Divisor {
    int shift;
    Limb reciprocal;
};
constexpr auto kPow10Divisors = [] {
    std::array<Pow10Divisor, 20> table{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        const int shift = std::countl_zero(kPow10[k]);
        table[k] = {shift, Reciprocal(kPow10[k] << shift)};
    }
    return table;
}();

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

// ---- magnitude arithmetic on limb arrays (least significant first, no aliasing of result) ------

int CompareLimbs(const Limb* a, std::uint32_t na, const Limb* b, std::uint32_t nb) noexcept {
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

// z = x * y for fixed sizes, fully unrolled; returns the top limb instead of storing it.
template <std::uint32_t NA, std::uint32_t NB>
Limb MulFixed(Limb* z, const Limb* x, const Limb* y) noexcept {
    Limb carry = 0;
    for (std::uint32_t j = 0; j < NA; ++j) {
        z[j] = MulAddAdd(x[j], y[0], carry, 0, carry);
    }
    for (std::uint32_t i = 1; i < NB; ++i) {
        z[i + NA - 1] = carry;
        carry = 0;
        for (std::uint32_t j = 0; j < NA; ++j) {
            z[i + j] = MulAddAdd(x[j], y[i], z[i + j], carry, carry);
        }
    }
    return carry;
}

// w = w * m + add in place; w has room for one more limb. Returns the new size.
std::uint32_t MulAddLimb(Limb* w, std::uint32_t n, Limb m, Limb add) noexcept {
    Limb carry = add;
    for (std::uint32_t i = 0; i < n; ++i) {
        w[i] = MulAddAdd(w[i], m, carry, 0, carry);
    }
    if (carry != 0) {
        w[n++] = carry;
    }
    return n;
}

int DigitCount(Limb v) noexcept {
    const Limb w = v | 1;
    const int t = ((64 - std::countl_zero(w)) * 1233) >> 12;
    return t + (w >= kPow10[t]);
}

// q = a / d (q may be a); returns the remainder.
Limb DivRemLimb(Limb* q, const Limb* a, std::uint32_t n, Limb d) noexcept {
    int s;
    Limb inv;
    const int k = DigitCount(d) - 1;
    if (kPow10[k] == d) {
        s = kPow10Divisors[static_cast<std::size_t>(k)].shift;
        inv = kPow10Divisors[static_cast<std::size_t>(k)].reciprocal;
    } else {
        s = std::countl_zero(d);
        inv = ReciprocalFast(d << s);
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
    const auto shifted = [a, s](std::uint32_t k) noexcept {
        return (a[k] << s) | (k > 0 ? a[k - 1] >> (64 - s) : 0);
    };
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
    const Limb inv = ReciprocalFast(vTop);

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

// ---- decimal text -----------------------------------------------------------------------------

// Base-10^19 chunks of a magnitude, least significant first; the top chunk is non-zero unless the
// value is zero. chunks holds kMaxChunks entries.
std::uint32_t ToChunks(const Limb* mag, std::uint32_t n, Limb* chunks) noexcept {
    Limb work[kMaxLimbs];
    std::copy(mag, mag + n, work);
    std::uint32_t count = 0;
    while (n > 1) {
        Limb r = 0;
        for (std::uint32_t i = n; i-- > 0;) {
            work[i] = Div2By1(r, work[i], kChunk, kChunkReciprocal, r);
        }
        chunks[count++] = r;
        if (work[n - 1] == 0) {
            --n;
        }
    }
    Limb top = work[0];
    if (top >= kChunk) {
        chunks[count++] = top - kChunk;
        top = 1;
    }
    chunks[count++] = top;
    return count;
}

std::uint32_t DecimalDigits(const Limb* chunks, std::uint32_t count) noexcept {
    return static_cast<std::uint32_t>(kChunkDigits) * (count - 1) + static_cast<std::uint32_t>(DigitCount(chunks[count - 1]));
}

char* WriteUnsigned(char* end, Limb v) noexcept {
    while (v >= 100) {
        const Limb q = v / 100;
        const auto pair = static_cast<std::size_t>(v - q * 100) * 2;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
        v = q;
    }
    if (v >= 10) {
        end -= 2;
        end[0] = kDigitPairs[v * 2];
        end[1] = kDigitPairs[v * 2 + 1];
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Exactly eight digits of v < 10^8. On little-endian machines all eight are split in parallel
// inside one 64-bit word (lanes of 32, then 16 bits) and stored at once.
void WriteEight(char* out, std::uint32_t v) noexcept {
    if constexpr (kLittleEndian) {
        const Limb halves = Limb{v / 10000} | (Limb{v % 10000} << 32);
        const Limb hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Full;
        const Limb pairs = hundreds | ((halves - hundreds * 100) << 16);
        const Limb tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
        const Limb digits = tens | ((pairs - tens * 10) << 8);
        const Limb text = digits + 0x3030303030303030ull;
        std::memcpy(out, &text, 8);
    } else {
        for (int i = 6; i >= 0; i -= 2) {
            const std::uint32_t q = v / 100;
            const std::uint32_t pair = (v - q * 100) * 2;
            out[i] = kDigitPairs[pair];
            out[i + 1] = kDigitPairs[pair + 1];
            v = q;
        }
    }
}

// Exactly 19 digits, zero padded.
void WriteChunk(char* out, Limb v) noexcept {
    const Limb head = v / 10000000000000000ull;  // 3 digits
    const Limb rest = v - head * 10000000000000000ull;
    const auto mid = static_cast<std::uint32_t>(rest / 100000000u);
    const auto low = static_cast<std::uint32_t>(rest - Limb{mid} * 100000000u);
    out[0] = static_cast<char>('0' + head / 100);
    out[1] = kDigitPairs[(head % 100) * 2];
    out[2] = kDigitPairs[(head % 100) * 2 + 1];
    WriteEight(out + 3, mid);
    WriteEight(out + 11, low);
}

// Decimal text of a magnitude, written straight into the result.
std::string DecimalText(const Limb* mag, std::uint32_t n, bool negative) {
    std::string text;
    const std::size_t sign = negative ? 1 : 0;
    if (n == 1) {
        const auto digits = static_cast<std::size_t>(DigitCount(mag[0]));
        text.resize(sign + digits);
        WriteUnsigned(text.data() + sign + digits, mag[0]);
    } else {
        Limb chunks[kMaxChunks];
        const std::uint32_t count = ToChunks(mag, n, chunks);
        const auto topDigits = static_cast<std::size_t>(DigitCount(chunks[count - 1]));
        text.resize(sign + topDigits + static_cast<std::size_t>(kChunkDigits) * (count - 1));
        char* p = text.data() + sign;
        WriteUnsigned(p + topDigits, chunks[count - 1]);
        p += topDigits;
        for (std::uint32_t i = count - 1; i-- > 0;) {
            WriteChunk(p, chunks[i]);
            p += kChunkDigits;
        }
    }
    if (negative) {
        text[0] = '-';
    }
    return text;
}

std::string MagnitudeText(const BigInteger& v) {
    return DecimalText(BigIntegerText::Limbs(v), BigIntegerText::Size(v), false);
}

// Eight digits at once; little-endian byte order puts the first character in the lowest byte.
inline bool EightDigits(const char* p) noexcept {
    Limb v;
    std::memcpy(&v, p, 8);
    return ((v + 0x4646464646464646ull) | (v - 0x3030303030303030ull)) & 0x8080808080808080ull ? false : true;
}

inline std::uint32_t ParseEight(const char* p) noexcept {
    Limb v;
    std::memcpy(&v, p, 8);
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFull) * 0x000F424000000064ull) +
         (((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
        32;
    return static_cast<std::uint32_t>(v);
}

// Index of the first non-digit at or after start, or text.size().
std::size_t DigitRunEnd(std::string_view text, std::size_t start) noexcept {
    std::size_t i = start;
    if constexpr (kLittleEndian) {
        while (i + 8 <= text.size() && EightDigits(text.data() + i)) {
            i += 8;
        }
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i;
}

// At most 19 validated digits.
Limb ParseChunk(const char* p, std::size_t n) noexcept {
    Limb v = 0;
    if constexpr (kLittleEndian) {
        for (; n >= 8; p += 8, n -= 8) {
            v = v * 100000000u + ParseEight(p);
        }
    }
    for (; n > 0; ++p, --n) {
        v = v * 10 + static_cast<Limb>(*p - '0');
    }
    return v;
}

// Leading digits of a magnitude given as chunks; wanted <= 18 and <= its digit count.
Limb LeadingDigits(const Limb* chunks, std::uint32_t count, int wanted) noexcept {
    const Limb top = chunks[count - 1];
    const int topDigits = DigitCount(top);
    if (topDigits >= wanted) {
        return top / kPow10[topDigits - wanted];
    }
    const int more = wanted - topDigits;
    return top * kPow10[more] + chunks[count - 2] / kPow10[kChunkDigits - more];
}

// ---- ratios -----------------------------------------------------------------------------------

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
    if (CompareLimbs(BigIntegerText::Limbs(a), BigIntegerText::Size(a), BigIntegerText::Limbs(b), BigIntegerText::Size(b)) <= 0) {
        const std::ptrdiff_t d = ly - lx;
        if (d > 5) {
            return 0.0f;
        }
        // Here both texts have at least 286 digits.
        q = PrefixToFloat(std::string_view(x).substr(0, 3)) / PrefixToFloat(std::string_view(y).substr(0, static_cast<std::size_t>(d + 3)));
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

// ---- storage ----------------------------------------------------------------------------------

void BigInteger::CopyHeap(const BigInteger& other) {
    Limb* p = new Limb[other.m_Size];
    std::memcpy(p, other.m_Heap, other.m_Size * sizeof(Limb));
    m_Heap = p;
}

// On a fresh zero value: room for `limbs` limbs, inline when they fit.
BigInteger::Limb* BigInteger::Allocate(std::uint32_t limbs) {
    if (limbs <= kInlineLimbs) {
        m_Size = limbs;
        return m_Inline;
    }
    Limb* p = new Limb[limbs];
    m_Heap = p;
    m_Size = limbs;
    return p;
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

// ---- parsing and text -------------------------------------------------------------------------

BigInteger::BigInteger(std::string_view text) : BigInteger() {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    std::size_t start = 0;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        start = 1;
    }
    const std::size_t end = DigitRunEnd(text, start);
    if (end < text.size()) {
        // The fraction is cut, not rounded, and not looked at; a "." in first place is no number.
        if (text[end] != '.' || end == 0) {
            throw BigIntegerException("Invalid numeric string.");
        }
        text = text.substr(0, end);
    }
    text.remove_prefix(start);
    while (!text.empty() && text.front() == '0') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return;
    }
    if (text.size() <= static_cast<std::size_t>(kChunkDigits)) {
        m_Inline[0] = ParseChunk(text.data(), text.size());
        m_Negative = negative;
        return;
    }
    if (text.size() > kMaxDigits) {
        ThrowTooLarge();
    }
    // 10^19 < 2^64, so every 19 digits need at most one limb.
    const auto capacity = static_cast<std::uint32_t>((text.size() + kChunkDigits - 1) / kChunkDigits);
    Limb* w = Allocate(capacity);
    std::size_t first = text.size() % kChunkDigits;
    if (first == 0) {
        first = kChunkDigits;
    }
    w[0] = ParseChunk(text.data(), first);
    std::uint32_t n = 1;
    for (std::size_t pos = first; pos < text.size(); pos += kChunkDigits) {
        n = MulAddLimb(w, n, kChunk, ParseChunk(text.data() + pos, kChunkDigits));
    }
    Finish(n, negative);
}

std::string BigInteger::ToString() const { return DecimalText(Data(), m_Size, m_Negative); }

int BigInteger::Length() const {
    if (m_Size == 1) {
        return DigitCount(m_Inline[0]);
    }
    Limb chunks[kMaxChunks];
    return static_cast<int>(DecimalDigits(chunks, ToChunks(Data(), m_Size, chunks)));
}

std::string BigInteger::CustomString() const {
    // Four limbs hold values below 2^256, which has 78 digits; anything longer is "full".
    if (m_Size > 4) {
        return "full";
    }
    Limb chunks[6];
    std::uint32_t count;
    if (m_Size == 1) {
        chunks[0] = m_Inline[0] % kChunk;
        chunks[1] = m_Inline[0] / kChunk;
        count = chunks[1] != 0 ? 2 : 1;
    } else {
        count = ToChunks(Data(), m_Size, chunks);
    }
    const int digits = static_cast<int>(DecimalDigits(chunks, count));
    const int length = digits + (m_Negative ? 1 : 0);
    if (length < 4) {
        return ToString();
    }
    if (length > 60) {
        return "full";
    }
    // Group k keeps the first L - 3(k - 1) characters (a "-" is one of them) and shows them / 1000.
    const int group = (length + 2) / 3 - 1;
    const int kept = length - 3 * (group - 1) - (m_Negative ? 1 : 0);
    const Limb lead = LeadingDigits(chunks, count, kept);
    // Two decimals, halves away from zero, as the device formats a float of at most six digits.
    const Limb hundredths = (lead + 5) / 10;
    const Limb whole = hundredths / 100;
    const Limb cents = hundredths % 100;
    const std::string_view suffix = kGroupSuffix[group - 1];
    const auto sign = static_cast<std::size_t>(m_Negative ? 1 : 0);
    const auto wholeDigits = static_cast<std::size_t>(DigitCount(whole));
    std::string text(sign + wholeDigits + 3 + suffix.size(), '-');
    char* p = text.data() + sign;
    WriteUnsigned(p + wholeDigits, whole);
    p += wholeDigits;
    p[0] = '.';
    p[1] = kDigitPairs[cents * 2];
    p[2] = kDigitPairs[cents * 2 + 1];
    std::memcpy(p + 3, suffix.data(), suffix.size());
    return text;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

// ---- ratios -----------------------------------------------------------------------------------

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
        default: top = MulFixed<4, 4>(z, x, y); break;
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
    const Limb* ap = a.Data();
    const Limb* bp = b.Data();
    const std::uint32_t na = a.m_Size;
    const std::uint32_t nb = b.m_Size;
    BigInteger q;
    if (CompareLimbs(ap, na, bp, nb) < 0) {
        return q;
    }
    const bool negative = a.m_Negative != b.m_Negative;
#ifdef TW_BIGINT_WIDE
    if (na <= 2) {
        // Both inline, so limb 1 is there (zero for one-limb values).
        const Wide x = (static_cast<Wide>(ap[1]) << 64) | ap[0];
        const Wide y = (static_cast<Wide>(bp[1]) << 64) | bp[0];
        const Wide z = x / y;
        q.m_Inline[0] = static_cast<Limb>(z);
        q.m_Inline[1] = static_cast<Limb>(z >> 64);
        q.Finish(q.m_Inline[1] != 0 ? 2 : 1, negative);
        return q;
    }
#endif
    std::uint32_t n = na - nb + 1;
    Limb* qp = q.Allocate(n);
    if (nb == 1) {
        DivRemLimb(qp, ap, na, bp[0]);
    } else {
        DivLimbs(qp, ap, na, bp, nb);
    }
    while (n > 1 && qp[n - 1] == 0) {
        --n;
    }
    q.Finish(n, negative);
    return q;
}

}  // namespace tw::game
