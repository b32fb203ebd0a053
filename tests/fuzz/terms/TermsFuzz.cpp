// The term table as translators edit it: every readable row is kept and findable by its key,
// the translation check runs over whatever went in, and the parameter filling works on every text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "startup/LocalizationTerms.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tw::game;
    TermTable table;
    const std::vector<std::string> problems = table.Parse(tw::fuzz::Text(data, size), "Terms.tsv");
    for (const std::string& p : problems) TW_FUZZ_CHECK(p.starts_with("Terms.tsv:"), "problem without its file: " + p);
    (void)table.CheckTranslations();
    const std::map<std::string, std::string> params = {{"Int", "{Int}"}, {"Chap", "3"}, {"String", "{"}};
    for (const TermTable::Term& term : table.Terms()) {
        TW_FUZZ_CHECK(table.Find(term.Key) != nullptr, "term not found by its key: " + term.Key);
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            const std::string* translation = table.Translation(term.Key, kLanguages[i].Id);
            // The first row of a key is the one kept.
            const std::string& text = table.Find(term.Key)->Text[i];
            TW_FUZZ_CHECK((translation != nullptr) == !text.empty(), "Translation and Text disagree: " + term.Key);
            (void)TermParameterNames(term.Text[i]);
            // A value is never scanned again: "{Int}" put in stays as it was put.
            const std::string filled = ApplyTermParameters(term.Text[i], params);
            if (term.Text[i].find('{') == std::string::npos)
                TW_FUZZ_CHECK(filled == term.Text[i], "a text without holes changed: " + term.Text[i]);
        }
    }
    int translated = 0;
    for (const LanguageInfo& language : kLanguages) translated += table.TranslatedCount(language.Id);
    TW_FUZZ_CHECK(translated <= table.Count() * static_cast<int>(kLanguages.size()), "more translations than terms");
    return 0;
}
