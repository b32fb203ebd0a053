#pragma once
// What the harnesses share: a failed check names itself and traps, so libFuzzer (or the replay
// driver) stops on it with the input that caused it; the game's log stays quiet.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace tw::fuzz {

[[noreturn]] inline void Fail(const char* check, const std::string& detail, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, check, detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

#define TW_FUZZ_CHECK(cond, detail)                                         \
    do {                                                                    \
        if (!(cond)) ::tw::fuzz::Fail(#cond, (detail), __FILE__, __LINE__); \
    } while (0)

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Warnings about bad input are the expected answer to most inputs; printing them would cost more
// than the parsing.
inline void QuietLog() { Log::SetLevel(LogLevel::None); }

}  // namespace tw::fuzz
