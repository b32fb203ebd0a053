// BigInteger against GMP (mpz, results written into a reused mpz_t: GMP at its fastest) and
// boost::multiprecision::cpp_int, on 10-, 30- and 60-digit values.
//
// Names are "<operation>/<library>/<digits>". Our rows also report heap allocations per
// iteration ("allocs"): the game's arithmetic up to 60 digits must not touch the heap (ToString
// of more than 15 characters allocates the returned string itself).
//
// Names are "<operation>/<library>/<digits>". Operands are fixed-seed random values of the given
// digit count; ÷ divides by a value of half the digits, "×small" and "÷small" use the factors the
// game scales amounts with (trunc(f × 100), then ÷ 100). Comparison takes two equal-length values
// that differ only in the last digit, so every library has to look at every limb.

#include <benchmark/benchmark.h>
#include <gmp.h>

// g++ 12 reports a false -Wrestrict inside cpp_int's string conversion once it is inlined here.
// clang has no such warning (and would warn about the unknown name).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "core/BigInteger.h"

// Every heap allocation in this program goes through here and is counted.
namespace {
// Times the same decimal-number operations in three libraries on identical operands. Digit strings
// are generated from fixed seeds, parsed before the timed loop (or inside it, for the parse rows),
// and pushed through one small function per operation and library. The replaced global operator
// new bumps this counter, and a scope guard placed just before the loop turns the difference into
// a per-iteration figure. The table near the end ties the functions to names, and main registers
// them before running anything. The counter is a plain integer because the benchmarks registered
// here run on one thread.
std::uint64_t g_Allocations = 0;
}  // namespace

// Replaces the global operator new for the whole program, so allocations made by the standard
// library count too. GMP gets its limbs from malloc by default and so does not show up here. A
// zero size is raised to 1 because malloc(0) may return null, which would be mistaken for running
// out of memory.
void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// Memory comes from malloc above, so the whole delete family has to end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may call the sized forms when it knows the size; they must be replaced along with
// the others to keep the pairing.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using tw::game::BigInteger;

// Set up just before a timed loop: on leaving, reports the allocations made per iteration.
class AllocationsPerIteration {
public:
    // Takes the count at construction, so operands have to be built before this object or their
    // allocations are charged to the loop.
    explicit AllocationsPerIteration(benchmark::State& state) : m_State(state), m_Start(g_Allocations) {}
    AllocationsPerIteration(const AllocationsPerIteration&) = delete;
    AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;
    // Runs when the benchmark function returns, before the operands declared earlier are
    // destroyed. kAvgIterations divides by the iteration count: 2000 allocations over 1000
    // iterations report 2. The right side of the assignment is evaluated first in C++17, so the
    // map entry created for the counter is not included.
    ~AllocationsPerIteration() {
        m_State.counters["allocs"] =
            benchmark::Counter(static_cast<double>(g_Allocations - m_Start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_State;
    std::uint64_t m_Start;
};
using CppInt = boost::multiprecision::cpp_int;

// Digit counts handed to each benchmark as its argument, read back through state.range(0).
constexpr int kSizes[] = {10, 30, 60};

// Builds the text from raw generator output with %, since mt19937's sequence is fixed by the
// standard while the distributions' results vary between libraries. The first digit is 1 to 9, so
// there is no leading zero and the length is exact for digits of 1 or more.
std::string RandomDigits(int digits, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(text.size()) < digits) {
        text += static_cast<char>('0' + rng() % 10);
    }
    return text;
}

// A fixed seed gives each library the same operand. It also makes the 10-digit value a prefix of
// the 30-digit one.
std::string X(const benchmark::State& state) { return RandomDigits(static_cast<int>(state.range(0)), 11); }
std::string Y(const benchmark::State& state) { return RandomDigits(static_cast<int>(state.range(0)), 23); }
// Gives 5, 15 and 30 digits for the three sizes. The nonzero first digit also guarantees a nonzero
// divisor.
std::string Half(const benchmark::State& state) { return RandomDigits(static_cast<int>(state.range(0)) / 2, 37); }
// X with its last digit changed.
std::string XNeighbour(const benchmark::State& state) {
    std::string text = X(state);
    // Moves the last digit by one without a carry: 4 becomes 5, while 9 becomes 8 rather than
    // rolling over into the digits before it.
    text.back() = text.back() == '9' ? '8' : static_cast<char>(text.back() + 1);
    return text;
}
constexpr long kSmallFactor = 137;  // e.g. trunc(1.37 × 100)
constexpr long kSmallDivisor = 100;

// The same abbreviation step as BigInteger::CustomString, applied to another library's decimal text.
std::string Abbreviate(std::string_view text) {
    // Indexed by group - 1. Lengths 4 to 60 give groups 1 to 19, which is exactly this table.
    static constexpr const char* kSuffix[19] = {"k",  "m",  "b",  "t",  "aa", "ab", "ac", "ad", "ae", "af",
                                                "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};
    const int length = static_cast<int>(text.size());
    if (length < 4) {
        return std::string(text);
    }
    // Must come before the table lookup: 61 digits would give group 20, one past the last suffix.
    if (length > 60) {
        return "full";
    }
    // Picks the suffix so that 4 to 6 leading characters are kept, the last three of them being
    // decimals. Length 7 gives group 9 / 3 - 1 = 2 ("m") and keeps 7 - 3 = 4 characters.
    const int group = (length + 2) / 3 - 1;
    const auto kept = static_cast<std::size_t>(length - 3 * (group - 1));
    int lead = 0;
    // Reads just the kept characters, with no terminator needed. Six digits at most fit easily in
    // an int.
    std::from_chars(text.data(), text.data() + kept, lead);
    const bool negative = lead < 0;
    // The kept number counts thousandths of the unit; adding 5 before dividing by 10 rounds half
    // up to hundredths. "12345" gives (12345 + 5) / 10 = 1235, written as 12.35k. Rounding does
    // not move to the next suffix: "999999" becomes 1000.00k.
    const int hundredths = ((negative ? -lead : lead) + 5) / 10;
    char buf[24];
    char* p = buf;
    if (negative) {
        *p++ = '-';
    }
    p = std::to_chars(p, buf + sizeof(buf), hundredths / 100).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + hundredths % 100 / 10);
    *p++ = static_cast<char>('0' + hundredths % 10);
    for (const char* s = kSuffix[group - 1]; *s != '\0'; ++s) {
        *p++ = *s;
    }
    return std::string(buf, p);
}

// RAII holder so GMP operands and results are set up once, outside the timed loop.
struct Mpz {
    // Owned by this object. Copying is deleted because two holders would clear the same limbs.
    mpz_t v;
    Mpz() { mpz_init(v); }
    explicit Mpz(const std::string& text) { mpz_init_set_str(v, text.c_str(), 10); }
    explicit Mpz(long value) { mpz_init_set_si(v, value); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(v); }
};

// Gives the result mpz room for the largest result, as a caller reusing it would have.
void Reserve(Mpz& r) { mpz_realloc2(r.v, 1024); }

// mpz_get_str needs room for the digits plus a sign and a terminator, so 60 digits take at most 62
// of the 128 bytes. Copying into a string makes the result comparable with what the other
// libraries return.
std::string MpzToString(const mpz_t v) {
    char buf[128];
    mpz_get_str(buf, 10, v);
    return std::string(buf);
}

// ---- parse ----

void Parse_Tidewick(benchmark::State& state) {
    std::string text = X(state);
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        // Makes the compiler assume the text may have changed, so it can't parse once and reuse
        // the result. The loops below treat their operands the same way.
        benchmark::DoNotOptimize(text);
        // Constructed and destroyed on each pass, so both are part of the time; the GMP version
        // overwrites one value instead.
        BigInteger value(text);
        benchmark::DoNotOptimize(value);
    }
}
void Parse_GMP(benchmark::State& state) {
    std::string text = X(state);
    Mpz value;
    // Done before the loop so that growing the result is not timed.
    Reserve(value);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        mpz_set_str(value.v, text.c_str(), 10);
        benchmark::DoNotOptimize(value.v);
    }
}
void Parse_CppInt(benchmark::State& state) {
    std::string text = X(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        CppInt value(text);
        benchmark::DoNotOptimize(value);
    }
}

// ---- ToString ----

void ToString_Tidewick(benchmark::State& state) {
    // Parsed ahead of the guard, which keeps the cost of construction out of "allocs".
    BigInteger a(X(state));
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        std::string text = a.ToString();
        benchmark::DoNotOptimize(text);
    }
}
void ToString_GMP(benchmark::State& state) {
    Mpz a(X(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.v);
        std::string text = MpzToString(a.v);
        benchmark::DoNotOptimize(text);
    }
}
void ToString_CppInt(benchmark::State& state) {
    CppInt a(X(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        std::string text = a.str();
        benchmark::DoNotOptimize(text);
    }
}

// ---- CustomString ----

void CustomString_Tidewick(benchmark::State& state) {
    BigInteger a(X(state));
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        std::string text = a.CustomString();
        benchmark::DoNotOptimize(text);
    }
}
void CustomString_GMP(benchmark::State& state) {
    Mpz a(X(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.v);
        char buf[128];
        // The stack buffer goes to Abbreviate directly as a string_view, so unlike ToString_GMP no
        // intermediate string is made.
        mpz_get_str(buf, 10, a.v);
        std::string text = Abbreviate(buf);
        benchmark::DoNotOptimize(text);
    }
}
void CustomString_CppInt(benchmark::State& state) {
    CppInt a(X(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        // The temporary string lives until the end of this statement, so the view into it stays
        // valid during the call.
        std::string text = Abbreviate(a.str());
        benchmark::DoNotOptimize(text);
    }
}

// ---- + − × ÷ ----

template <class F>
void RunTidewick(benchmark::State& state, const std::string& x, const std::string& y, F op) {
    BigInteger a(x);
    BigInteger b(y);
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        BigInteger c = op(a, b);
        benchmark::DoNotOptimize(c);
    }
}

// Same shape as RunTidewick, but op takes GMP's argument order with the destination first, and one
// c is reused across iterations. The largest result, a 120-digit product, needs about 400 bits,
// well inside what Reserve sets aside.
template <class F>
void RunGMP(benchmark::State& state, const std::string& x, const std::string& y, F op) {
    Mpz a(x);
    Mpz b(y);
    Mpz c;
    Reserve(c);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.v);
        benchmark::DoNotOptimize(b.v);
        op(c.v, a.v, b.v);
        benchmark::DoNotOptimize(c.v);
    }
}

template <class F>
void RunCppInt(benchmark::State& state, const std::string& x, const std::string& y, F op) {
    CppInt a(x);
    CppInt b(y);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        // Naming the type CppInt forces the arithmetic to happen here; with auto, c could be an
        // unevaluated expression.
        CppInt c = op(a, b);
        benchmark::DoNotOptimize(c);
    }
}

// The parameters must stay references: cpp_int operators return expression templates that refer to
// their operands, and these are evaluated only after the lambda has returned.
const auto kAdd = [](const auto& a, const auto& b) { return a + b; };
const auto kSub = [](const auto& a, const auto& b) { return a - b; };
const auto kMul = [](const auto& a, const auto& b) { return a * b; };
const auto kDiv = [](const auto& a, const auto& b) { return a / b; };

void Add_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), Y(s), kAdd); }
void Add_GMP(benchmark::State& s) { RunGMP(s, X(s), Y(s), mpz_add); }
void Add_CppInt(benchmark::State& s) { RunCppInt(s, X(s), Y(s), kAdd); }

void Sub_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), Y(s), kSub); }
void Sub_GMP(benchmark::State& s) { RunGMP(s, X(s), Y(s), mpz_sub); }
void Sub_CppInt(benchmark::State& s) { RunCppInt(s, X(s), Y(s), kSub); }

void Mul_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), Y(s), kMul); }
void Mul_GMP(benchmark::State& s) { RunGMP(s, X(s), Y(s), mpz_mul); }
void Mul_CppInt(benchmark::State& s) { RunCppInt(s, X(s), Y(s), kMul); }

void MulSmall_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), std::to_string(kSmallFactor), kMul); }
// The factor is parsed into a full mpz, so this measures the general mpz_mul, just as the other
// two libraries multiply by a big-integer operand.
void MulSmall_GMP(benchmark::State& s) { RunGMP(s, X(s), std::to_string(kSmallFactor), mpz_mul); }
void MulSmall_CppInt(benchmark::State& s) { RunCppInt(s, X(s), std::to_string(kSmallFactor), kMul); }

void Div_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), Half(s), kDiv); }
// mpz_tdiv_q truncates towards zero, the same rule as cpp_int's division, so the quotients are
// comparable.
void Div_GMP(benchmark::State& s) { RunGMP(s, X(s), Half(s), mpz_tdiv_q); }
void Div_CppInt(benchmark::State& s) { RunCppInt(s, X(s), Half(s), kDiv); }

void DivSmall_Tidewick(benchmark::State& s) { RunTidewick(s, X(s), std::to_string(kSmallDivisor), kDiv); }
void DivSmall_GMP(benchmark::State& s) { RunGMP(s, X(s), std::to_string(kSmallDivisor), mpz_tdiv_q); }
void DivSmall_CppInt(benchmark::State& s) { RunCppInt(s, X(s), std::to_string(kSmallDivisor), kDiv); }

// ---- comparison ----

void Compare_Tidewick(benchmark::State& state) {
    BigInteger a(X(state));
    BigInteger b(XNeighbour(state));
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bool less = a < b;
        benchmark::DoNotOptimize(less);
    }
}
void Compare_GMP(benchmark::State& state) {
    Mpz a(X(state));
    Mpz b(XNeighbour(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.v);
        benchmark::DoNotOptimize(b.v);
        // mpz_cmp promises only the sign of its result, hence the test against zero.
        bool less = mpz_cmp(a.v, b.v) < 0;
        benchmark::DoNotOptimize(less);
    }
}
void Compare_CppInt(benchmark::State& state) {
    CppInt a(X(state));
    CppInt b(XNeighbour(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        bool less = a < b;
        benchmark::DoNotOptimize(less);
    }
}

using BenchFn = void (*)(benchmark::State&);
struct Row {
    const char* op;
    BenchFn tidewick;
    BenchFn gmp;
    BenchFn cppInt;
};

// A benchmark runs only if it is listed here; main registers nothing else.
const Row kRows[] = {
    {"Parse", Parse_Tidewick, Parse_GMP, Parse_CppInt},
    {"ToString", ToString_Tidewick, ToString_GMP, ToString_CppInt},
    {"CustomString", CustomString_Tidewick, CustomString_GMP, CustomString_CppInt},
    {"Add", Add_Tidewick, Add_GMP, Add_CppInt},
    {"Sub", Sub_Tidewick, Sub_GMP, Sub_CppInt},
    {"Mul", Mul_Tidewick, Mul_GMP, Mul_CppInt},
    {"MulSmall", MulSmall_Tidewick, MulSmall_GMP, MulSmall_CppInt},
    {"Div", Div_Tidewick, Div_GMP, Div_CppInt},
    {"DivSmall", DivSmall_Tidewick, DivSmall_GMP, DivSmall_CppInt},
    {"Compare", Compare_Tidewick, Compare_GMP, Compare_CppInt},
};

}  // namespace

int main(int argc, char** argv) {
    // Each operation and size runs its three libraries back to back, so they share machine state.
    for (const Row& row : kRows) {
        for (int digits : kSizes) {
            // Arg appends the size to the name, so "Add/GMP" with 30 is reported as "Add/GMP/30".
            benchmark::RegisterBenchmark((std::string(row.op) + "/Tidewick").c_str(), row.tidewick)->Arg(digits);
            benchmark::RegisterBenchmark((std::string(row.op) + "/GMP").c_str(), row.gmp)->Arg(digits);
            benchmark::RegisterBenchmark((std::string(row.op) + "/cpp_int").c_str(), row.cppInt)->Arg(digits);
        }
    }
    // Removes the flags the library recognises from argv; whatever is left is reported as an error
    // and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
