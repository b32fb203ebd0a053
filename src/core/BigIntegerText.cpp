// BigInteger decimal text: parsing, ToString, Length and the abbreviated CustomString.
#include "core/BigInteger.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "core/BigIntegerLimbs.h"

namespace tw::game {

using namespace bigint_detail;

namespace {

constexpr std::size_t kMaxDigits = 6166;  // decimal digits of 2^20480 - 1
constexpr std::uint32_t kMaxChunks = kMaxDigits / 19 + 2;
constexpr Limb kChunk = 10000000000000000000ull;  // 10^19: the largest power of ten in a limb
constexpr int kChunkDigits = 19;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr const char* kGroupSuffix[19] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                                          "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};

constexpr Limb kChunkReciprocal = Reciprocal(kChunk);
static_assert(kChunk >> 63 == 1, "10^19 must be a normalised divisor");

// ---- decimal text -----------------------------------------------------------------------------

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

// (hi:lo) with hi != 0 as three base-10^19 chunks, least significant first.
void SplitTwoLimbs(Limb hi, Limb lo, Limb* chunks) noexcept {
    // hi < 2^64 < 2 * 10^19: one subtraction makes it a valid running remainder.
    const bool over = hi >= kChunk;
    Limb q = Div2By1(over ? hi - kChunk : hi, lo, kChunk, kChunkReciprocal, chunks[0]);
    if (over) [[unlikely]] {
        // The quotient is 2^64 + q.
        chunks[2] = Div2By1(1, q, kChunk, kChunkReciprocal, chunks[1]);
        return;
    }
    chunks[1] = q % kChunk;
    chunks[2] = q / kChunk;
}

// 10^38 = kChunk^2 in two limbs.
constexpr Limb kChunk2High = 0x4B3B4CA85A86C47Aull;
constexpr Limb kChunk2Low = 0x098A224000000000ull;

// 10^38 as a normalised two-limb divisor.
const TwoLimbDivisor& ChunkPairDivisor() noexcept {
    static const TwoLimbDivisor divisor = [] {
        const int s = std::countl_zero(kChunk2High);
        const Limb d1 = (kChunk2High << s) | (kChunk2Low >> (64 - s));
        const Limb d0 = kChunk2Low << s;
        return TwoLimbDivisor{s, d1, d0, Reciprocal3By2(d1, d0)};
    }();
    return divisor;
}
static_assert(kChunk2High >> 63 == 0 && kChunk2High != 0, "10^38 needs a shift of 1 to 63");

// Base-10^19 chunks of a magnitude, least significant first; the top chunk is non-zero unless the
// value is zero. chunks holds kMaxChunks entries.
std::uint32_t ToChunks(const Limb* mag, std::uint32_t n, Limb* chunks) noexcept {
    const auto used = [chunks](std::uint32_t k) {
        while (k > 1 && chunks[k - 1] == 0) {
            --k;
        }
        return k;
    };
    if (n == 1) {
        chunks[0] = mag[0] % kChunk;
        chunks[1] = mag[0] / kChunk;
        return used(2);
    }
    if (n == 2) {
        SplitTwoLimbs(mag[1], mag[0], chunks);
        return used(3);
    }
    if (n <= 4) {
        // Split by 10^38 first: the quotient and the remainder are then cut into chunks by two
        // independent dependency chains instead of one long one.
        Limb q[3];
        Limb r1;
        Limb r0;
        DivByTwoLimbs(q, mag, n, ChunkPairDivisor(), r1, r0);
        if (n == 3 || q[2] == 0) {
            // The remainder is below 10^38, so its third chunk is zero.
            Limb low[3];
            if (r1 != 0) {
                SplitTwoLimbs(r1, r0, low);
            } else {
                low[0] = r0 % kChunk;
                low[1] = r0 / kChunk;
            }
            chunks[0] = low[0];
            chunks[1] = low[1];
            if (q[1] != 0) {
                SplitTwoLimbs(q[1], q[0], chunks + 2);
            } else {
                chunks[2] = q[0] % kChunk;
                chunks[3] = q[0] / kChunk;
                chunks[4] = 0;
            }
            return used(5);
        }
    }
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
    return static_cast<std::uint32_t>(kChunkDigits) * (count - 1) +
           static_cast<std::uint32_t>(DigitCount(chunks[count - 1]));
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
[[gnu::always_inline]] inline void WriteEight(char* out, std::uint32_t v) noexcept {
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
[[gnu::always_inline]] inline void WriteChunk(char* out, Limb v) noexcept {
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

// The digits of v < 10^19, `digits` of them, written in place: whole blocks of eight with the
// parallel split, the head two at a time. A padded copy in a buffer would be read back across
// two just-written stores, which stalls store forwarding.
void WriteTop(char* out, Limb v, std::size_t digits) noexcept {
    if (digits > 16) {
        const Limb head = v / 10000000000000000ull;
        const Limb rest = v - head * 10000000000000000ull;
        const auto mid = static_cast<std::uint32_t>(rest / 100000000u);
        WriteUnsigned(out + digits - 16, head);
        WriteEight(out + digits - 16, mid);
        WriteEight(out + digits - 8, static_cast<std::uint32_t>(rest - Limb{mid} * 100000000u));
    } else if (digits > 8) {
        const Limb head = v / 100000000u;
        WriteUnsigned(out + digits - 8, head);
        WriteEight(out + digits - 8, static_cast<std::uint32_t>(v - head * 100000000u));
    } else {
        WriteUnsigned(out + digits, v);
    }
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
        WriteTop(p, chunks[count - 1], topDigits);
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

// Leading digits of a magnitude given as chunks; wanted <= 18 and <= its digit count.
Limb LeadingDigits(const Limb* chunks, std::uint32_t count, int wanted) noexcept {
    const Limb top = chunks[count - 1];
    const int topDigits = DigitCount(top);
    if (topDigits >= wanted) {
        return DivPow10(top, topDigits - wanted);
    }
    const int more = wanted - topDigits;
    return top * kPow10[more] + DivPow10(chunks[count - 2], kChunkDigits - more);
}

}  // namespace

// At most 19 validated digits.
Limb bigint_detail::ParseChunk(const char* p, std::size_t n) noexcept {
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

std::string bigint_detail::MagnitudeText(const BigInteger& v) {
    return DecimalText(BigIntegerText::Limbs(v), BigIntegerText::Size(v), false);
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

std::string BigInteger::ScientificString() const {
    std::string text = ToString();
    const std::size_t sign = m_Negative ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (digits < 4) return text;
    // Three significant digits from the first four, halves up; 9.995 becomes 1.00 of the next power.
    int lead = 0;
    for (std::size_t i = 0; i < 4; ++i) lead = lead * 10 + (text[sign + i] - '0');
    int hundredths = (lead + 5) / 10;
    std::size_t exponent = digits - 1;
    if (hundredths >= 1000) {
        hundredths /= 10;
        ++exponent;
    }
    std::string out = m_Negative ? "-" : "";
    out += static_cast<char>('0' + hundredths / 100);
    out += '.';
    out += static_cast<char>('0' + hundredths / 10 % 10);
    out += static_cast<char>('0' + hundredths % 10);
    out += 'e';
    out += std::to_string(exponent);
    return out;
}

std::string BigInteger::LettersString() const {
    // Four limbs hold values below 2^256, which has 78 digits; anything longer is "full".
    if (m_Size > 4) {
        return "full";
    }
    Limb chunks[6];  // below 2^256: at most five chunks
    const std::uint32_t count = ToChunks(Data(), m_Size, chunks);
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
    // At most "-999.99ao": built in a local buffer with fixed-size copies, then one string.
    const char* suffix = kGroupSuffix[group - 1];
    const auto sign = static_cast<std::size_t>(m_Negative ? 1 : 0);
    const auto wholeDigits = static_cast<std::size_t>(DigitCount(whole));
    char text[16] = {'-'};
    char* p = text + sign;
    WriteUnsigned(p + wholeDigits, whole);
    p += wholeDigits;
    p[0] = '.';
    p[1] = kDigitPairs[cents * 2];
    p[2] = kDigitPairs[cents * 2 + 1];
    p[3] = suffix[0];
    p[4] = suffix[1];  // the terminating zero of a one-letter suffix
    return std::string(text, static_cast<std::size_t>(p - text) + (suffix[1] != '\0' ? 5 : 4));
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace tw::game
