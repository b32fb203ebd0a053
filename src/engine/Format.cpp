/*
 * Turns typed values into text and fills numbered holes in a format string. FormatArgs scans the
 * string once, splits each hole into an index and a pattern, and passes them to FormatValue, which
 * chooses plain output, a letter format or a digit pattern. Apart from D, the letter formats and
 * digit patterns take rounded digits from FixedDigits and then edit that text, not the number.
 * QuoteInput stands apart and prepares outside text for a log line.
 */
#include "engine/Format.h"

#include <cmath>
#include <cstdio>

namespace tw {

namespace {

std::string FixedDigits(double v, int decimals) {
    // A double can have 309 integer digits, more than any fixed buffer worth keeping on the stack.
    char buf[64];
    // snprintf returns the full length even when it had to cut the text, so n of 64 or more means
    // a second pass is needed: 1e70 with 2 decimals takes 74 characters.
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (n < static_cast<int>(sizeof buf)) return buf;
    // One byte extra for the terminator that snprintf writes; the resize below drops it again.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", decimals, v);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string GroupThousands(const std::string& fixed) {
    // The sign is copied ahead of the loop; counted as a digit, it would turn -123 into "-,123".
    std::size_t start = fixed[0] == '-' ? 1 : 0;
    std::size_t dot = fixed.find('.');
    std::size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    for (std::size_t i = start; i < intEnd; ++i) {
        out += fixed[i];
        // Digits still to come before the point. For 1234567.50 it is 6 after the 1 and 3 after
        // the 4, which gives 1,234,567.50.
        std::size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += fixed.substr(intEnd);
    return out;
}

// Custom numeric pattern: '0' forces a digit, '#' shows one only when significant.
std::string CustomPattern(double v, std::string_view pat) {
    std::string prefix, suffix;
    // Whatever lies outside the first and last placeholder is literal text and is kept around the
    // number.
    std::size_t first = pat.find_first_of("0#."), last = pat.find_last_of("0#.");
    if (first == std::string_view::npos) return std::string(pat);
    prefix = std::string(pat.substr(0, first));
    suffix = std::string(pat.substr(last + 1));
    std::string_view core = pat.substr(first, last - first + 1);
    std::size_t dot = core.find('.');
    std::string_view ip = core.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view{} : core.substr(dot + 1);
    int maxDec = static_cast<int>(fp.size());
    int minDec = 0;
    // The place of the last '0' counts, not how many there are: ".#0" forces two decimals. With
    // "0.0#", 3.5 gives 3.5 and 3.456 gives 3.46.
    for (std::size_t i = 0; i < fp.size(); ++i)
        if (fp[i] == '0') minDec = static_cast<int>(i) + 1;
    int minInt = 0;
    for (char c : ip)
        if (c == '0') ++minInt;
    bool neg = v < 0;
    // Digits are made without the sign, which returns after padding, so -5 in "000" becomes -005.
    std::string s = FixedDigits(std::fabs(v), maxDec);
    std::size_t sdot = s.find('.');
    std::string ints = s.substr(0, sdot);
    std::string decs = sdot == std::string::npos ? "" : s.substr(sdot + 1);
    while (static_cast<int>(decs.size()) > minDec && !decs.empty() && decs.back() == '0') decs.pop_back();
    // '#' integer places drop a lone zero; '0' places pad.
    if (ints == "0" && minInt == 0) ints.clear();
    while (static_cast<int>(ints.size()) < minInt) ints = "0" + ints;
    // With "##.##", 0.5 gives ".5" and 0 gives an empty body, leaving just prefix and suffix.
    std::string body = ints + (decs.empty() ? "" : "." + decs);
    if (body.empty()) body = "";
    if (neg && !body.empty()) body = "-" + body;
    return prefix + body + suffix;
}

}  // namespace

// Strings ignore the pattern.
std::string FormatValue(const FormatArg& arg, std::string_view pattern) {
    if (const auto* s = std::get_if<std::string>(&arg.value)) return *s;
    bool isInt = std::holds_alternative<std::int64_t>(arg.value);
    // The plain and D paths read the integer itself, since a double is not exact for every integer
    // beyond 2^53.
    double d = isInt ? static_cast<double>(std::get<std::int64_t>(arg.value)) : std::get<double>(arg.value);
    if (pattern.empty()) {
        if (isInt) return std::to_string(std::get<std::int64_t>(arg.value));
        char buf[64];
        // Seven significant digits at most; large values switch to an exponent, as 1234567890.0
        // gives 1.234568e+09.
        std::snprintf(buf, sizeof buf, "%.7g", d);
        return buf;
    }
    char kind = pattern[0];
    // A precision has at most two digits (0 to 99); a longer one would overflow or ask for a
    // gigabyte of zeros, so such a pattern is read as a custom one, digit by digit.
    bool standard = (kind == 'D' || kind == 'd' || kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n' ||
                     kind == 'P' || kind == 'p') &&
                    pattern.size() <= 3 && pattern.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (standard) {
        // -1 means no precision was given, which keeps "F" (two decimals) apart from "F0" (none).
        int n = -1;
        if (pattern.size() > 1) {
            n = 0;
            for (char c : pattern.substr(1)) n = n * 10 + (c - '0');
        }
        switch (kind) {
            case 'D':
            case 'd': {
                // A double loses its fraction here without rounding: 7.9 as D2 gives 07. The width
                // leaves out the sign, so -5 as D3 gives -005.
                long long v = isInt ? std::get<std::int64_t>(arg.value) : static_cast<long long>(d);
                std::string digits = std::to_string(v < 0 ? -v : v);
                while (static_cast<int>(digits.size()) < n) digits = "0" + digits;
                return (v < 0 ? "-" : "") + digits;
            }
            case 'F':
            case 'f': return FixedDigits(d, n < 0 ? 2 : n);
            case 'N':
            case 'n': return GroupThousands(FixedDigits(d, n < 0 ? 2 : n));
            case 'P':
            case 'p': return GroupThousands(FixedDigits(d * 100.0, n < 0 ? 2 : n)) + "%";
        }
    }
    // "D100" also lands here: D1 is literal and 00 the placeholders, so 5 gives D105.
    return CustomPattern(d, pattern);
}

std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            std::size_t close = fmt.find('}', i);
            if (close == std::string_view::npos) {
                // An unclosed hole is copied as it stands to the end.
                out += fmt.substr(i);
                break;
            }
            std::string_view hole = fmt.substr(i + 1, close - i - 1);
            std::size_t colon = hole.find(':');
            std::string_view idx = hole.substr(0, colon);
            std::string_view pattern = colon == std::string_view::npos ? std::string_view{} : hole.substr(colon + 1);
            std::size_t n = 0;
            bool ok = !idx.empty();
            for (char d : idx) {
                if (d < '0' || d > '9') ok = false;
                else n = n * 10 + static_cast<std::size_t>(d - '0');
            }
            // The value goes straight to the output and is not scanned again, so braces inside an
            // argument stay plain text.
            if (ok && n < args.size()) out += FormatValue(args[n], pattern);
            else out += fmt.substr(i, close - i + 1);  // leave unknown holes visible
            i = close;
        } else if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string QuoteInput(std::string_view text, std::size_t maxBytes) {
    std::string out = "'";
    // The limit counts input bytes; an escaped one takes four characters in the output.
    const std::size_t shown = text.size() > maxBytes ? maxBytes : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, because where char is signed, bytes from 0x80 up would be negative, pass the
        // control test and index kHex out of range.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += "'";
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace tw
