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

// Immutable arbitrary-precision signed integer for coins, costs, damage and hit points.
// Magnitudes are limited to below 65536^1280 (2^20480); a result that would need more throws.
// Values up to 7 64-bit limbs (over 130 decimal digits) live inline, so everything the game
// handles per frame is computed without touching the heap.
class BigInteger {
    using Limb = std::uint64_t;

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
        requires(sizeof(U) == sizeof(Limb))
    constexpr BigInteger(U value) noexcept : m_Size(1), m_Negative(false), m_Inline{static_cast<Limb>(value)} {}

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

    // Abbreviated display text: "999", "1.23k", "4.56m" ... "7.89ao", or "full" beyond 60 characters.
    std::string CustomString() const;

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
            const Limb x = a.m_Inline[0];
            const Limb y = b.m_Inline[0];
            if (a.m_Negative == b.m_Negative) {
                const Limb sum = x + y;
                if (sum >= x) {
                    return BigInteger(Magnitude{}, sum, a.m_Negative);
                }
            } else {
                return x >= y ? BigInteger(Magnitude{}, x - y, a.m_Negative) : BigInteger(Magnitude{}, y - x, b.m_Negative);
            }
        }
        return AddSigned(a, b, false);
    }

    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1) {
            const Limb x = a.m_Inline[0];
            const Limb y = b.m_Inline[0];
            if (a.m_Negative != b.m_Negative) {
                const Limb sum = x + y;
                if (sum >= x) {
                    return BigInteger(Magnitude{}, sum, a.m_Negative);
                }
            } else {
                return x >= y ? BigInteger(Magnitude{}, x - y, a.m_Negative) : BigInteger(Magnitude{}, y - x, !a.m_Negative);
            }
        }
        return AddSigned(a, b, true);
    }

    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1) {
            const Limb x = a.m_Inline[0];
            const Limb y = b.m_Inline[0];
            // Both below 2^32: the product fits one limb; the common case for game factors.
            if (((x | y) >> 32) == 0) {
                return BigInteger(Magnitude{}, x * y, a.m_Negative != b.m_Negative);
            }
        }
        return Multiply(a, b);
    }

    // Quotient truncated toward zero; throws "Cannot divide by zero.".
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
        if ((a.m_Size | b.m_Size) == 1 && b.m_Inline[0] != 0) {
            return BigInteger(Magnitude{}, a.m_Inline[0] / b.m_Inline[0], a.m_Negative != b.m_Negative);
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
        if (a.m_Size == 1) {
            return a.m_Inline[0] == b.m_Inline[0];
        }
        return std::memcmp(a.Data(), b.Data(), a.m_Size * sizeof(Limb)) == 0;
    }

    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
        if (a.m_Negative != b.m_Negative) {
            return a.m_Negative ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        int magnitude;
        if ((a.m_Size | b.m_Size) == 1) {
            magnitude = (a.m_Inline[0] > b.m_Inline[0]) - (a.m_Inline[0] < b.m_Inline[0]);
        } else {
            magnitude = CompareMagnitude(a, b);
        }
        return (a.m_Negative ? -magnitude : magnitude) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    static constexpr std::uint32_t kInlineLimbs = 7;

    struct Magnitude {};
    constexpr BigInteger(Magnitude, Limb magnitude, bool negative) noexcept
        : m_Size(1), m_Negative(negative && magnitude != 0), m_Inline{magnitude} {}

    bool IsInline() const noexcept { return m_Size <= kInlineLimbs; }
    const Limb* Data() const noexcept { return IsInline() ? m_Inline : m_Heap; }

    void SetZero() noexcept {
        m_Size = 1;
        m_Negative = false;
        m_Inline[0] = 0;
    }

    void CopyHeap(const BigInteger& other);
    Limb* Allocate(std::uint32_t limbs);
    void Finish(std::uint32_t limbs, bool negative);

    static BigInteger AddSigned(const BigInteger& a, const BigInteger& b, bool negateB);
    static BigInteger Multiply(const BigInteger& a, const BigInteger& b);
    static BigInteger Divide(const BigInteger& a, const BigInteger& b);
    static int CompareMagnitude(const BigInteger& a, const BigInteger& b) noexcept;

    friend struct BigIntegerText;

    std::uint32_t m_Size;  // limbs in use, at least 1; the top limb is non-zero unless the value is 0
    bool m_Negative;       // never set for zero
    union {
        Limb m_Inline[kInlineLimbs];
        Limb* m_Heap;  // exactly when m_Size > kInlineLimbs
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
