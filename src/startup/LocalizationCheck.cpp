/*
 * Collects every localization problem it finds into one list instead of stopping at the first. A
 * Checker reads the term file, then gathers the dictionaries named by the templates and their
 * keys, and after that tests the terms used by the code, the tips table and the templates. The
 * order matters because Require looks a term up in the data gathered before it, so an earlier call
 * would report terms that a dictionary defines.
 */
#include "startup/LocalizationCheck.h"

#include <pugixml.hpp>

#include <map>
#include <set>

#include "core/DataTables/DRTips.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Assets.h"
#include "engine/Format.h"
#include "framework/TextLines.h"
#include "startup/LocalizationTerms.h"

namespace tw::game {

namespace {

int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

// Calls fn(value, line) for every "field": "value" in a template's text. Only the text component
// has a "term" field, so reading the text finds the terms without walking component types.
template <class Fn>
void ForEachStringField(std::string_view text, std::string_view field, Fn&& fn) {
    // The quotes are part of the search, so looking for term does not stop at a longer name such
    // as "terms".
    const std::string quoted = "\"" + std::string(field) + "\"";
    std::size_t pos = 0;
    while ((pos = text.find(quoted, pos)) != std::string_view::npos) {
        std::size_t at = pos;
        pos += quoted.size();
        std::size_t i = text.find_first_not_of(" \t\r\n", pos);
        // A match without a colon after it is a value that happens to equal the field name, not a
        // key. The search goes on right after the match, because pos has already moved.
        if (i == std::string_view::npos || text[i] != ':') continue;
        i = text.find_first_not_of(" \t\r\n", i + 1);
        if (i == std::string_view::npos || text[i] != '"') continue;
        std::string value;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            // Steps over a backslash so that an escaped quote joins the value instead of ending
            // it.
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value += text[i];
        }
        // The line is that of the field name, even when its value starts on a later one.
        fn(value, LineAt(text, at));
    }
}

// Good for one Run: terms, dictionary keys and problems gather in the members, and the problem
// list is moved out at the end.
class Checker {
public:
    explicit Checker(std::string termsAsset) : m_TermsAsset(std::move(termsAsset)) {}

    std::vector<std::string> Run() {
        ReadTerms();
        // Without the term file every term would be missing: its one problem says enough.
        if (!m_TermsRead) return std::move(m_Problems);
        std::vector<std::string> templates = Assets::List("Game", ".json");
        // The templates are read twice because a term in the first one may be defined in a
        // dictionary that only the last one names.
        for (const std::string& t : templates) ReadDictionaryNames(t);
        for (const std::string& d : m_DictionaryAssets) ReadDictionary(d);
        for (const char* term : kCodeTerms) Require(term, m_TermsAsset, 1, "the game's code");
        CheckTips();
        for (const std::string& t : templates) CheckTemplate(t);
        return std::move(m_Problems);
    }

private:
    void Add(const std::string& file, int line, const std::string& what) {
        m_Problems.push_back(Format("{0}:{1}: {2}", file, line, what));
    }

    void ReadTerms() {
        std::string text, error;
        if (!Assets::ReadText(m_TermsAsset, text, &error)) {
            Add(m_TermsAsset, 1, "can not be read: " + error);
            return;
        }
        // Set as soon as the text is read, so a term file with bad rows still lets the other
        // checks run against the rows that parsed.
        m_TermsRead = true;
        for (auto& p : m_Terms.Parse(text, m_TermsAsset)) m_Problems.push_back(std::move(p));
        for (auto& p : m_Terms.CheckTranslations()) m_Problems.push_back(std::move(p));
    }

    void ReadDictionaryNames(const std::string& templ) {
        std::string text;
        if (!Assets::ReadText(templ, text)) return;  // the template check reports it
        ForEachStringField(text, "defaultDictionary", [&](const std::string& asset, int) {
            // The set makes a dictionary named by several templates be read, and its problems
            // reported, once.
            if (!asset.empty()) m_DictionaryAssets.insert(asset);
        });
    }

    // The keys of every language of a default dictionary (the XML format the launch parses).
    void ReadDictionary(const std::string& asset) {
        std::string text, error;
        if (!Assets::ReadText(asset, text, &error)) {
            Add(asset, 1, "can not be read: " + error);
            return;
        }
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        if (!result) {
            // The XML parser tells the place as an offset into the text, which is turned into a
            // line here.
            Add(asset, LineAt(text, static_cast<std::size_t>(result.offset)), result.description());
            return;
        }
        // Keys of all dictionaries merge by language, so one dictionary defining a term is enough.
        // A document without the expected root adds no keys and no problem here.
        for (pugi::xml_node d : doc.child("Dictionaries").children("Dictionary"))
            for (pugi::xml_node s : d.children("String"))
                m_DictionaryKeys[d.attribute("Language").value()].insert(s.attribute("Key").value());
    }

    bool InDictionary(const std::string& term, const char* language) const {
        auto it = m_DictionaryKeys.find(language);
        return it != m_DictionaryKeys.end() && it->second.count(term) != 0;
    }

    // A term used at file:line: defined in every language somewhere. A term that is in the term
    // file but lacks a translation there has been reported at its own line already.
    void Require(const std::string& term, const std::string& file, int line, const std::string& user) {
        if (term.empty()) return;
        if (m_Terms.Find(term)) return;
        std::vector<std::string> missing;
        for (const LanguageInfo& l : kLanguages)
            if (!InDictionary(term, l.Name)) missing.push_back(l.Name);
        // A term found in no language gives one problem instead of one per language. A term that a
        // dictionary has in English alone gives two, for ChineseSimplified and ChineseTraditional.
        if (missing.size() == kLanguages.size()) {
            Add(file, line, Format("term '{0}' ({1}) is not defined in {2}", term, user, m_TermsAsset));
            return;
        }
        for (const std::string& l : missing)
            Add(file, line, Format("term '{0}' ({1}) has no {2} translation", term, user, l));
    }

    void CheckTips() {
        const std::string file = DataTableExtension::GetDataTableAsset("Tips");
        std::string text;
        if (!Assets::ReadText(file, text)) return;  // the table check reports it
        fw::ForEachTextLine(text, [&](std::string_view line, int lineNo) {
            if (line.empty() || line.front() == '#') return true;
            DRTips row;
            std::string why;
            if (!row.ParseDataRow(std::string(line), why)) return true;  // so does a row that does not read
            Require(row.Desc, file, lineNo, "column 5, Desc");
            Require(row.DetailDesc, file, lineNo, "column 6, DetailDesc");
            return true;
        });
    }

    void CheckTemplate(const std::string& templ) {
        std::string text;
        if (!Assets::ReadText(templ, text)) return;
        ForEachStringField(text, "term",
                           [&](const std::string& term, int line) { Require(term, templ, line, "a text"); });
    }

    std::string m_TermsAsset;
    bool m_TermsRead = false;
    TermTable m_Terms;
    std::set<std::string> m_DictionaryAssets;
    std::map<std::string, std::set<std::string>> m_DictionaryKeys;  // language name -> keys
    std::vector<std::string> m_Problems;
};

}  // namespace

std::vector<std::string> CheckLocalization(const std::string& termsAsset) { return Checker(termsAsset).Run(); }

}  // namespace tw::game
