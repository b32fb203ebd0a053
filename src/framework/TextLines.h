#pragma once
#include <string_view>

namespace tw::fw {

// Calls fn(line, lineNumber) for each line of text (1-based numbers; lines end with CR, LF or
// CR LF; a leading UTF-8 byte order mark is dropped). Stops and returns false as soon as fn does.
template <class Fn>
bool ForEachTextLine(std::string_view text, Fn&& fn) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++lineNo;
        if (!fn(line, lineNo)) return false;
        if (end == std::string_view::npos) break;
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return true;
}

}  // namespace tw::fw
