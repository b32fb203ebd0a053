/*
 * Splits a table line at its tabs and converts single fields on request. The reader keeps only the
 * first error: each typed read passes through Has(), which refuses once an error is recorded, so a
 * parser can chain reads and check once in Finish(). The static conversions hold no state, write
 * their output only on success and serve callers that have no row, such as the config getters.
 */
#include "framework/DataRow.h"

#include <charconv>
#include <cmath>

#include "engine/Format.h"

namespace tw::fw {

namespace {
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Table text may be anything: keep it short and printable in the message.
std::string Quote(std::string_view s) { return QuoteInput(s); }
}  // namespace

// Yields one field more than there are tabs, so the result is never empty: "" gives one empty
// field and "7\t\"a\"\t" gives "7", "a" and "". Empty fields are kept because column numbers
// depend on their position.
std::vector<std::string> DataRowReader::SplitFields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        std::string_view f = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        while (!f.empty() && f.front() == '"') f.remove_prefix(1);
        while (!f.empty() && f.back() == '"') f.remove_suffix(1);
        out.emplace_back(f);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

DataRowReader::DataRowReader(std::string_view line) : m_Fields(SplitFields(line)) {}

const std::string& DataRowReader::Field(std::size_t column) const {
    // The function returns a reference, so the fallback string must outlive the call.
    static const std::string empty;
    return column < m_Fields.size() ? m_Fields[column] : empty;
}

void DataRowReader::Fail(std::size_t column, const std::string& what) {
    // Later failures are dropped, so the message and m_ErrorColumn keep describing the same, first
    // problem.
    if (!m_Error.empty()) return;
    m_ErrorColumn = static_cast<int>(column);
    m_Error = Format("column {0}: {1}", static_cast<int>(column), what);
}

// Gate for the typed reads. With two fields, asking for column 2 records "column 2: missing (the
// row has 2 columns)", as columns count from 0.
bool DataRowReader::Has(std::size_t column) {
    if (!m_Error.empty()) return false;
    if (column < m_Fields.size()) return true;
    Fail(column, Format("missing (the row has {0} columns)", static_cast<int>(m_Fields.size())));
    return false;
}

bool DataRowReader::String(std::size_t column, std::string& out) {
    if (!Has(column)) return false;
    // Copied as it stands, spaces included; an empty field counts as present.
    out = m_Fields[column];
    return true;
}

bool DataRowReader::Int(std::size_t column, int& out) {
    if (!Has(column)) return false;
    if (!ParseInt(m_Fields[column], out)) {
        Fail(column, Quote(m_Fields[column]) + " is not an integer");
        return false;
    }
    return true;
}

bool DataRowReader::Float(std::size_t column, float& out) {
    if (!Has(column)) return false;
    if (!ParseFloat(m_Fields[column], out)) {
        Fail(column, Quote(m_Fields[column]) + " is not a number");
        return false;
    }
    return true;
}

bool DataRowReader::Bool(std::size_t column, bool& out) {
    if (!Has(column)) return false;
    if (!ParseBool(m_Fields[column], out)) {
        Fail(column, Quote(m_Fields[column]) + " is not True or False");
        return false;
    }
    return true;
}

bool DataRowReader::Finish(std::string& error) const {
    if (m_Error.empty()) return true;
    error = m_Error;
    return false;
}

bool DataRowReader::ParseInt(std::string_view text, int& out) {
    std::string_view s = TrimSpaces(text);
    // from_chars() does not accept a leading plus sign, so it is removed first; a lone "+" then
    // becomes empty and fails.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects trailing text such as "12x", and ec reports values that do not fit an
    // int.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool DataRowReader::ParseFloat(std::string_view text, float& out) {
    std::string_view s = TrimSpaces(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A balance value of NaN or infinity would poison every sum it enters.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Only the two words are accepted; "1", "0" and an empty field fail and leave out unchanged.
bool DataRowReader::ParseBool(std::string_view text, bool& out) {
    std::string_view s = TrimSpaces(text);
    if (EqualsNoCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace tw::fw
