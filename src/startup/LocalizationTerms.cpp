/*
 * Parses the tab-separated term file into rows in file order with an index by key, and serves
 * lookups, checks and parameter filling. The header row fills m_Columns, which says where each
 * language's cell sits; the rows after it and CheckTranslations both rely on that, so Parse comes
 * before the check. Problems are gathered in the returned list and do not stop the parse. Filling
 * a text and listing its parameter names share ForEachHole, so both agree on what a parameter is.
 */
#include "startup/LocalizationTerms.h"

#include <algorithm>

#include "engine/Format.h"
#include "framework/TextLines.h"

namespace tw::game {

namespace {

// Empty cells are kept so that later cells hold their column: "a", two tabs and "b" give three
// cells. The result has at least one cell, which lets Parse read cells[0] untested. The views
// point into line and must not outlive its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        // Both characters are taken together, so two backslashes followed by n give a backslash
        // and an n, not a line break. A backslash before another character, or at the end of the
        // cell, stays as written.
        if (c == '\\' && i + 1 < cell.size()) {
            char n = cell[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool HasSpace(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
}

// Calls fn(name, begin, end) for each "{Name}" hole; end is one past the closing brace.
template <class Fn>
void ForEachHole(std::string_view text, Fn&& fn) {
    std::size_t pos = 0;
    while ((pos = text.find('{', pos)) != std::string_view::npos) {
        std::size_t close = text.find_first_of("{}", pos + 1);
        // No brace of either kind is left after this one, so no further hole can follow and the
        // rest is plain text.
        if (close == std::string_view::npos) break;
        if (text[close] == '{' || close == pos + 1) {  // "{" before another "{", or "{}": not a hole
            // Goes on at the brace found, not after it, because it may open a hole itself: in
            // "{{Int}" the second brace starts the hole Int.
            pos = close;
            continue;
        }
        fn(text.substr(pos + 1, close - pos - 1), pos, close + 1);
        pos = close + 1;
    }
}

}  // namespace

int LanguageIndex(fw::Language language) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].Id == language) return static_cast<int>(i);
    return -1;
}

std::string ApplyTermParameters(std::string_view text, const std::map<std::string, std::string>& params) {
    if (params.empty()) return std::string(text);
    std::string out;
    // End of the part of text already written out. With Int set to 5, "Lv.{Int} of {X}" first
    // writes "Lv." and "5" and moves this to 8; {X} has no value and moves nothing, so the final
    // append writes " of {X}" unchanged.
    std::size_t copied = 0;
    ForEachHole(text, [&](std::string_view name, std::size_t begin, std::size_t end) {
        auto it = params.find(std::string(name));
        if (it == params.end()) return;
        out.append(text.substr(copied, begin - copied));
        out += it->second;
        copied = end;
    });
    out.append(text.substr(copied));
    return out;
}

std::vector<std::string> TermParameterNames(std::string_view text) {
    std::vector<std::string> names;
    ForEachHole(text, [&](std::string_view name, std::size_t, std::size_t) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    });
    return names;
}

void TermTable::Clear() {
    m_File.clear();
    m_Terms.clear();
    m_Index.clear();
    m_Columns.fill(-1);
    // Zero means that no header has been seen; Parse takes its next data line as the header, and
    // CheckTranslations returns at once.
    m_HeaderLine = 0;
}

std::vector<std::string> TermTable::Parse(std::string_view text, const std::string& fileName) {
    Clear();
    m_File = fileName;
    std::vector<std::string> problems;
    auto problem = [&](int line, const std::string& what) {
        problems.push_back(Format("{0}:{1}: {2}", m_File, line, what));
    };
    std::size_t columnCount = 0;

    fw::ForEachTextLine(text, [&](std::string_view line, int lineNo) {
        if (line.empty() || line.front() == '#') return true;
        std::vector<std::string_view> cells = SplitTabs(line);
        // The first line that is neither empty nor a comment is the header, even when its first
        // cell is wrong. That is reported, and the language columns are still read.
        if (m_HeaderLine == 0) {
            m_HeaderLine = lineNo;
            columnCount = cells.size();
            if (cells[0] != "Key") problem(lineNo, Format("the header must start with 'Key', not '{0}'", cells[0]));
            for (std::size_t c = 1; c < cells.size(); ++c) {
                // A column with an unknown name or a repeated language is reported and then
                // ignored, so the first column of a language counts. Messages give c + 1 because
                // cells are counted from 0 here and from 1 in the file.
                int index = -1;
                for (std::size_t i = 0; i < kLanguages.size(); ++i)
                    if (cells[c] == kLanguages[i].Name) index = static_cast<int>(i);
                if (index < 0) {
                    problem(lineNo, Format("column {0}: '{1}' is not a language of the game", c + 1, cells[c]));
                } else if (m_Columns[index] >= 0) {
                    problem(lineNo, Format("column {0}: {1} has a column already", c + 1, cells[c]));
                } else {
                    m_Columns[index] = static_cast<int>(c);
                }
            }
            return true;
        }
        std::string_view key = cells[0];
        if (key.empty()) {
            problem(lineNo, "column 1: the key is empty");
            return true;
        }
        if (HasSpace(key)) {
            problem(lineNo, Format("column 1: key '{0}' contains a space", key));
            return true;
        }
        // A row with too many cells is reported but still stored. A row with too few passes
        // without a word here; its missing cells become empty translations, which
        // CheckTranslations reports.
        if (cells.size() > columnCount)
            problem(lineNo, Format("{0} columns, but the header has {1} (a tab inside a translation?)", cells.size(),
                                   columnCount));
        std::string k(key);
        if (auto it = m_Index.find(k); it != m_Index.end()) {
            problem(lineNo, Format("term '{0}' is already defined on line {1}", k, m_Terms[it->second].Line));
            return true;
        }
        Term term;
        term.Key = k;
        term.Line = lineNo;
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            int c = m_Columns[i];
            // Leaves the text empty when the language has no column (-1) or the row ends before
            // it. With the columns in the order of kLanguages, a row of two cells fills English
            // alone.
            if (c > 0 && static_cast<std::size_t>(c) < cells.size()) term.Text[i] = Unescape(cells[c]);
        }
        // Must come before the push_back, while the size is still the position the new row will
        // get. The index holds positions rather than pointers because the vector may move its rows
        // as it grows.
        m_Index.emplace(k, m_Terms.size());
        m_Terms.push_back(std::move(term));
        return true;
    });
    // A text made up of nothing but empty and comment lines ends here, with no terms.
    if (m_HeaderLine == 0) problem(1, "has no header line (Key, then one column per language)");
    return problems;
}

int TermTable::TranslatedCount(fw::Language language) const {
    int i = LanguageIndex(language);
    if (i < 0) return 0;
    return static_cast<int>(
        std::count_if(m_Terms.begin(), m_Terms.end(), [i](const Term& t) { return !t.Text[i].empty(); }));
}

const TermTable::Term* TermTable::Find(const std::string& key) const {
    auto it = m_Index.find(key);
    // The pointer leads into m_Terms, so it is valid until the next Parse or Clear.
    return it == m_Index.end() ? nullptr : &m_Terms[it->second];
}

const std::string* TermTable::Translation(const std::string& key, fw::Language language) const {
    int i = LanguageIndex(language);
    const Term* t = i < 0 ? nullptr : Find(key);
    if (!t || t->Text[i].empty()) return nullptr;
    return &t->Text[i];
}

std::vector<std::string> TermTable::CheckTranslations() const {
    std::vector<std::string> problems;
    auto problem = [&](int line, const std::string& what) {
        problems.push_back(Format("{0}:{1}: {2}", m_File, line, what));
    };
    if (m_HeaderLine == 0) return problems;  // Parse has said so
    // A language without a column gives one problem at the header line. The loop over the terms
    // skips it, or each term would report the same gap again.
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (m_Columns[i] < 0)
            problem(m_HeaderLine, Format("no {0} column: none of the {1} terms has a {0} translation",
                                         kLanguages[i].Name, m_Terms.size()));
    // English is an entry of kLanguages, so the index is never -1 and the cast keeps its value.
    const std::size_t english = static_cast<std::size_t>(LanguageIndex(fw::Language::English));
    for (const Term& t : m_Terms) {
        for (std::size_t i = 0; i < kLanguages.size(); ++i)
            if (m_Columns[i] >= 0 && t.Text[i].empty())
                problem(t.Line, Format("term '{0}' has no {1} translation", t.Key, kLanguages[i].Name));
        // Parameters are judged against the first translation present, English when it is.
        std::size_t ref = english;
        // If no language has a text, ref stays on English, the expected list is empty and no
        // parameter problem follows for this term.
        if (t.Text[ref].empty())
            for (std::size_t i = 0; i < kLanguages.size(); ++i)
                if (!t.Text[i].empty()) {
                    ref = i;
                    break;
                }
        std::vector<std::string> expected = TermParameterNames(t.Text[ref]);
        // Sorted because translations may place parameters in another order: "{Int1} of {Int2}"
        // and "{Int2}/{Int1}" agree. Names are distinct, so using one twice makes no difference
        // either.
        std::sort(expected.begin(), expected.end());
        // Only the names of the reference text are held against the list; a strange name in
        // another translation shows as a mismatch in the loop below.
        for (const std::string& name : expected)
            if (std::find(kTermParameters.begin(), kTermParameters.end(), name) == kTermParameters.end())
                problem(t.Line, Format("term '{0}' uses parameter {{{1}}}, which the game never sets", t.Key, name));
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            if (i == ref || t.Text[i].empty()) continue;
            std::vector<std::string> names = TermParameterNames(t.Text[i]);
            std::sort(names.begin(), names.end());
            if (names == expected) continue;
            std::string list;
            for (auto& n : expected) list += (list.empty() ? "{" : ", {") + n + "}";
            std::string got;
            for (auto& n : names) got += (got.empty() ? "{" : ", {") + n + "}";
            // For "Lv.{Int}" in English and a translation without the hole, the message says that
            // the translation uses no parameter where English uses {Int}.
            problem(t.Line,
                    Format("term '{0}': the {1} translation uses {2} where {3} uses {4}", t.Key, kLanguages[i].Name,
                           got.empty() ? "no parameter" : got, kLanguages[ref].Name, list.empty() ? "none" : list));
        }
    }
    return problems;
}

}  // namespace tw::game
