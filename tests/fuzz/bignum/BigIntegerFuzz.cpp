// Big numbers against GMP: parsing (accepted and refused texts alike), ToString, Length, every
// operator, the overflow limit and both display forms. Values come either from the input as
// text, or built from a short description that reaches the shapes random bytes rarely do: long
// runs of all-ones limbs, powers of two, the largest number.
#include <gmp.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/BigInteger.h"
#include "support/Mpz.h"

namespace {

using tw::game::BigInteger;
using tw::game::BigIntegerException;
using tw::game::NumberFormat;

constexpr std::size_t kMaxBits = 20480;  // magnitudes stay below 2^20480
// Above these sizes a case checks less, to keep the fuzzer fast where the work per value is
// quadratic: the second round of operations, and the display forms.
constexpr std::size_t kRoundBits = 1024;
constexpr std::size_t kFormatBits = 4096;

using tw::test::Mpz;

bool TooLarge(const Mpz& v) { return mpz_sizeinbase(v.get(), 2) > kMaxBits; }

// Reads the input front to back; past the end every read is zero.
struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t Byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::string_view Take(std::size_t count) {
        count = count < n ? count : n;
        std::string_view s(reinterpret_cast<const char*>(p), count);
        p += count;
        n -= count;
        return s;
    }
};

// The parsing rules worked out independently: white space trimmed, a "." after the first
// character cuts the rest, one leading "-", then digits only; the empty text is zero. The decimal
// digits for GMP, or nothing when the text must be refused.
std::optional<std::string> ReferenceDigits(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (const std::size_t dot = text.find('.', 1); dot != std::string_view::npos) text = text.substr(0, dot);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += c;
        } else if (!(c == '-' && i == 0)) {
            return std::nullopt;
        }
    }
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t nonZero = out.find_first_not_of('0');
    if (nonZero == std::string::npos) return std::string("0");
    return (negative ? "-" : "") + out.substr(nonZero);
}

std::string Show(const Mpz& v) {
    std::string t = v.Text();
    return t.size() > 200 ? t.substr(0, 90) + "...(" + std::to_string(t.size()) + " chars)..." + t.substr(t.size() - 90)
                          : t;
}

// The letters form on the decimal text: the leading characters of the group divided by 1000,
// two decimals, halves away from zero; "full" beyond 60 characters.
std::string ReferenceLetters(const std::string& text) {
    static constexpr const char* kSuffix[19] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                                                "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};
    const std::size_t length = text.size();
    if (length < 4) return text;
    if (length > 60) return "full";
    const std::size_t group = (length + 2) / 3 - 1;
    const bool negative = text[0] == '-';
    const std::size_t sign = negative ? 1 : 0;
    const std::string lead = text.substr(sign, length - 3 * (group - 1) - sign);
    const std::uint64_t hundredths = (std::stoull(lead) + 5) / 10;
    const std::uint64_t cents = hundredths % 100;
    return (negative ? "-" : "") + std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") +
           std::to_string(cents) + kSuffix[group - 1];
}

// Three significant digits, halves up, and the power of ten; plain digits below 1000.
std::string ReferenceScientific(const std::string& text) {
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (digits < 4) return text;
    unsigned hundredths = (static_cast<unsigned>(std::stoul(text.substr(sign, 4))) + 5) / 10;
    std::size_t exponent = digits - 1;
    if (hundredths >= 1000) {
        hundredths /= 10;
        ++exponent;
    }
    return std::string(sign ? "-" : "") + std::to_string(hundredths / 100) + "." +
           std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10) + "e" + std::to_string(exponent);
}

// Everything a single value must get right.
void CheckValue(const BigInteger& a, const Mpz& x, const std::string& made = "") {
    const std::string expected = x.Text();
    const std::string text = a.ToString();
    TW_FUZZ_CHECK(text == expected, made + " ToString " + text.substr(0, 200) + " GMP " + Show(x));
    const int digits = static_cast<int>(expected.size()) - (mpz_sgn(x.get()) < 0 ? 1 : 0);
    TW_FUZZ_CHECK(a.Length() == digits, "Length " + std::to_string(a.Length()) + " of " + Show(x));
    TW_FUZZ_CHECK(a.IsNegative() == (mpz_sgn(x.get()) < 0), "sign of " + Show(x));
    TW_FUZZ_CHECK(a.IsZero() == (mpz_sgn(x.get()) == 0), "IsZero of " + Show(x));
    // A value made by arithmetic must be the same value as its parsed text: equal, same hash.
    const BigInteger copy(expected);
    TW_FUZZ_CHECK(a == copy && a.Hash() == copy.Hash() && (a <=> copy) == 0, "not equal to its own text " + Show(x));
    const std::string letters = a.LettersString();
    TW_FUZZ_CHECK(letters == ReferenceLetters(expected), "LettersString " + letters + " of " + Show(x));
    // The scientific form is the decimal text checked above plus a few digits of formatting: on
    // the largest values it would only repeat the (slow) conversion.
    if (mpz_sizeinbase(x.get(), 2) > kFormatBits) return;
    const std::string scientific = a.ScientificString();
    TW_FUZZ_CHECK(scientific == ReferenceScientific(expected), "ScientificString " + scientific + " of " + Show(x));
    // CustomString follows the display format.
    BigInteger::SetDisplayFormat(NumberFormat::Scientific);
    TW_FUZZ_CHECK(a.CustomString() == scientific, "CustomString in scientific form of " + Show(x));
    BigInteger::SetDisplayFormat(NumberFormat::Letters);
    TW_FUZZ_CHECK(a.CustomString() == letters, "CustomString in letters of " + Show(x));
}

void CheckCompare(const BigInteger& a, const Mpz& x, const BigInteger& b, const Mpz& y) {
    const int c = mpz_cmp(x.get(), y.get());
    const std::strong_ordering expected =
        c < 0 ? std::strong_ordering::less : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    const std::string pair = Show(x) + " and " + Show(y);
    TW_FUZZ_CHECK((a <=> b) == expected, "<=> of " + pair);
    TW_FUZZ_CHECK((b <=> a) == (0 <=> expected), "<=> reversed of " + pair);
    TW_FUZZ_CHECK((a == b) == (c == 0) && (a != b) == (c != 0), "== of " + pair);
    TW_FUZZ_CHECK((a < b) == (c < 0) && (a <= b) == (c <= 0) && (a > b) == (c > 0) && (a >= b) == (c >= 0),
                  "order of " + pair);
    if (c == 0) TW_FUZZ_CHECK(a.Hash() == b.Hash(), "hash of equal values " + pair);
}

enum class Op { Add, Sub, Mul, Div };

// One operation: GMP's result, the overflow error exactly when GMP's result is too large, or the
// division error for a zero divisor. The result, when there is one, goes into r and z.
bool CheckOp(Op op, const BigInteger& a, const Mpz& x, const BigInteger& b, const Mpz& y, BigInteger& r, Mpz& z) {
    static const char* kNames[] = {" + ", " - ", " * ", " / "};
    const std::string what = Show(x) + kNames[static_cast<int>(op)] + Show(y);
    const bool zeroDivisor = op == Op::Div && mpz_sgn(y.get()) == 0;
    if (!zeroDivisor) {
        switch (op) {
            case Op::Add: mpz_add(z.get(), x.get(), y.get()); break;
            case Op::Sub: mpz_sub(z.get(), x.get(), y.get()); break;
            case Op::Mul: mpz_mul(z.get(), x.get(), y.get()); break;
            case Op::Div: mpz_tdiv_q(z.get(), x.get(), y.get()); break;
        }
    }
    const bool mustThrow = zeroDivisor || TooLarge(z);
    try {
        switch (op) {
            case Op::Add: r = a + b; break;
            case Op::Sub: r = a - b; break;
            case Op::Mul: r = a * b; break;
            case Op::Div: r = a / b; break;
        }
    } catch (const BigIntegerException& e) {
        TW_FUZZ_CHECK(mustThrow, what + " threw " + e.what());
        if (zeroDivisor) TW_FUZZ_CHECK(std::string(e.what()) == "Cannot divide by zero.", what + " threw " + e.what());
        return false;
    }
    TW_FUZZ_CHECK(!mustThrow, what + (zeroDivisor ? " did not refuse the zero divisor" : " did not overflow"));
    CheckValue(r, z, what);
    return true;
}

void CheckPair(const BigInteger& a, const Mpz& x, const BigInteger& b, const Mpz& y, int depth) {
    CheckCompare(a, x, b, y);
    for (Op op : {Op::Add, Op::Sub, Op::Mul, Op::Div}) {
        BigInteger r;
        Mpz z;
        // Results go round once more, against both operands: a value built by one path (the
        // carry out of a sum, a heap product) becomes the input of the next.
        if (CheckOp(op, a, x, b, y, r, z) && depth > 0 && mpz_sizeinbase(z.get(), 2) <= kRoundBits) {
            CheckPair(r, z, b, y, depth - 1);
            CheckPair(a, x, r, z, depth - 1);
        }
    }
}

// A value from the input's text: the parser must accept exactly what the rules accept.
bool ParseText(std::string_view text, BigInteger& out, Mpz& x) {
    const std::optional<std::string> digits = ReferenceDigits(text);
    if (digits) mpz_set_str(x.get(), digits->c_str(), 10);
    const bool mustThrow = !digits || TooLarge(x);
    const std::string shown(text.substr(0, 200));
    try {
        out = BigInteger(text);
    } catch (const BigIntegerException& e) {
        TW_FUZZ_CHECK(mustThrow, "refused \"" + shown + "\": " + e.what());
        if (!digits) TW_FUZZ_CHECK(std::string(e.what()) == "Invalid numeric string.", e.what());
        return false;
    }
    TW_FUZZ_CHECK(!mustThrow, "accepted \"" + shown + "\"");
    CheckValue(out, x);
    return true;
}

// A power of two for a built value: up to a few limbs past the game's values, or (header bit 16)
// up to just past the largest number.
unsigned long Exponent(Reader& in, std::uint8_t header) { return in.Word() % ((header & 16) ? kMaxBits + 70 : 600); }

// A value from a description: a header byte says the sign and the shape.
void BuildValue(Reader& in, BigInteger& out, Mpz& x) {
    const std::uint8_t header = in.Byte();
    const bool negative = header & 1;
    switch ((header >> 1) & 3) {
        case 0: {  // up to 255 raw bytes, most significant first
            const std::string_view bytes = in.Take(in.Byte());
            mpz_import(x.get(), bytes.size(), 1, 1, 0, 0, bytes.data());
            break;
        }
        case 1: {  // 2^k - 1: all ones, carries through every limb; k up to just past the limit
            mpz_ui_pow_ui(x.get(), 2, Exponent(in, header));
            mpz_sub_ui(x.get(), x.get(), 1);
            break;
        }
        case 2: {  // 2^k plus or minus a small amount
            mpz_ui_pow_ui(x.get(), 2, Exponent(in, header));
            const unsigned small = in.Byte();
            if (header & 8) mpz_sub_ui(x.get(), x.get(), small);
            else mpz_add_ui(x.get(), x.get(), small);
            break;
        }
        default: {  // a short byte pattern repeated: long runs of equal limbs
            const std::string_view pattern = in.Take(1 + in.Byte() % 16);
            const std::size_t repeats = 1 + in.Word() % ((header & 16) ? 2600 : 80);
            std::string bytes;
            for (std::size_t i = 0; i < repeats && bytes.size() < kMaxBits / 8 + 16; ++i) bytes += pattern;
            mpz_import(x.get(), bytes.size(), 1, 1, 0, 0, bytes.data());
            break;
        }
    }
    if (negative) mpz_neg(x.get(), x.get());
    if (TooLarge(x)) {
        // Out of range for a value: the largest number instead, itself an edge worth having.
        const bool neg = mpz_sgn(x.get()) < 0;
        mpz_ui_pow_ui(x.get(), 2, kMaxBits);
        mpz_sub_ui(x.get(), x.get(), 1);
        if (neg) mpz_neg(x.get(), x.get());
    }
    out = BigInteger(x.Text());
    CheckValue(out, x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    const std::uint8_t mode = in.Byte();
    BigInteger a, b;
    Mpz x, y;
    if ((mode & 1) == 0) {
        // Two texts separated by the first newline.
        const std::string_view rest = in.Take(in.n);
        const std::size_t cut = rest.find('\n');
        const bool first = ParseText(rest.substr(0, cut), a, x);
        const bool second = cut != std::string_view::npos && ParseText(rest.substr(cut + 1), b, y);
        if (!first || !second) return 0;
    } else {
        BuildValue(in, a, x);
        BuildValue(in, b, y);
    }
    CheckPair(a, x, b, y, (mode >> 1) & 1);
    return 0;
}
