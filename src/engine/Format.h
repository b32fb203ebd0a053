#pragma once
// Composite formatting with numbered holes: "{0}", "{1:D2}", "{0:P2}", "{0:##.##}", "{0:F1}".
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tw {

struct FormatArg {
    std::variant<std::int64_t, double, std::string> value;
    FormatArg(const char* s) : value(std::string(s ? s : "")) {}
    FormatArg(std::string s) : value(std::move(s)) {}
    FormatArg(std::string_view s) : value(std::string(s)) {}
    FormatArg(bool b) : value(std::string(b ? "True" : "False")) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : value(static_cast<std::int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : value(static_cast<double>(v)) {}
};

std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args);
// One value with a format specifier ("D2", "P2", "F1", "N0", "##.##", "0.00", or "" for plain).
std::string FormatValue(const FormatArg& arg, std::string_view pattern);

// Text from outside (a script line, a platform message) for a log line: in single quotes, control
// bytes as \xNN, and past maxBytes cut with the full size said, so that no input can flood the
// log or forge a line of its own.
std::string QuoteInput(std::string_view text, std::size_t maxBytes = 80);

template <class... A>
std::string Format(std::string_view fmt, A&&... args) {
    return FormatArgs(fmt, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

}  // namespace tw
