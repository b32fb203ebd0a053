/*
 * Turns a table file into rows of id and asset name, or into a message about the first problem
 * found. LoadAssetTable reads the whole file and passes it to ParseAssetTable, which splits it
 * into lines and columns, checks both fields and refuses duplicates. Parsing stops at the first
 * error with earlier rows still in the result, so callers must check Ok() before using Rows.
 */
#pragma once
// Reads the id and AssetName columns of the sound and music tables (tab-separated, '#' comment
// lines, fields trimmed of double quotes, column 1 the id, column 3 the asset name).

#include <charconv>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tw::synth {

struct AssetRow {
    // Counted from 1 with comment and blank lines included, so it matches what an editor displays.
    int Line = 0;
    int Id = 0;
    std::string AssetName;
};

struct AssetTable {
    std::vector<AssetRow> Rows;
    std::string Error;  // "file:line: column N: reason"; empty when the table is good
    bool Ok() const { return Error.empty(); }
};

namespace detail {
// Accepts \n, \r\n and a lone \r. Blank lines are kept so that line numbers stay right:
// "a\r\n\r\nb" gives "a", "" and "b". A final line break adds no extra line.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Strips every quote at either end but leaves inner quotes and spaces alone. A field of nothing
// but quotes becomes empty.
inline std::string TrimQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return std::string(s);
}

// An asset name becomes part of a path: keep it a plain file name inside the asset root.
inline bool IsPlainAssetName(const std::string& n) {
    // Ruling out a leading dot rejects "." and "..", while the character list below leaves out
    // both kinds of slash.
    if (n.empty() || n.front() == '.') return false;
    for (const char c : n) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace detail

inline AssetTable ParseAssetTable(const std::string& text, const std::string& fileName) {
    AssetTable table;
    std::map<int, int> idLines;
    std::map<std::string, int> nameLines;
    const auto lines = detail::SplitLines(text);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const int lineNo = static_cast<int>(li) + 1;
        const std::string& line = lines[li];
        if (line.empty() || line[0] == '#') continue;
        const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
        std::vector<std::string> cols;
        std::size_t from = 0;
        while (true) {
            const std::size_t tab = line.find('\t', from);
            // On the last column tab is npos, and substr cuts the oversized count down to the rest
            // of the line. A trailing tab yields one more, empty column.
            cols.push_back(detail::TrimQuotes(std::string_view(line).substr(from, tab - from)));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (cols.size() < 4) {
            table.Error = where + "expected at least 4 tab-separated columns, found " + std::to_string(cols.size());
            return table;
        }
        AssetRow row;
        row.Line = lineNo;
        const std::string& idText = cols[1];
        // from_chars skips no spaces and stops at the first odd character, so "12x" leaves end
        // short of the text and is refused below. A number too large for int is reported through
        // ec.
        const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), row.Id);
        if (idText.empty() || ec != std::errc() || end != idText.data() + idText.size()) {
            table.Error = where + "column 1: '" + idText + "' is not an integer id";
            return table;
        }
        row.AssetName = cols[3];
        if (!detail::IsPlainAssetName(row.AssetName)) {
            table.Error = where + "column 3: asset name '" + row.AssetName +
                          "' must be a plain file name (letters, digits, '_', '-', '.')";
            return table;
        }
        // Ids are compared as numbers, so "7" and "07" clash.
        if (const auto it = idLines.find(row.Id); it != idLines.end()) {
            table.Error = where + "column 1: id " + idText + " already used on line " + std::to_string(it->second);
            return table;
        }
        if (const auto it = nameLines.find(row.AssetName); it != nameLines.end()) {
            table.Error = where + "column 3: asset name '" + row.AssetName + "' already used on line " +
                          std::to_string(it->second);
            return table;
        }
        idLines[row.Id] = lineNo;
        nameLines[row.AssetName] = lineNo;
        table.Rows.push_back(row);
    }
    return table;
}

inline AssetTable LoadAssetTable(const std::string& path) {
    // Binary mode passes line endings through unchanged for SplitLines to handle.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AssetTable t;
        t.Error = path + ": cannot be read";
        return t;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The path doubles as the file name in error messages. An empty file gives a table that is Ok
    // but has no rows.
    return ParseAssetTable(ss.str(), path);
}

}  // namespace tw::synth
