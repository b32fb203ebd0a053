#pragma once
// The term table: every text the game shows, by key, in each of its languages. It lives in a
// tab-separated file that translators edit directly:
//
//   # comment
//   Key	English	ChineseSimplified	ChineseTraditional
//   Tips_CannonBuy	You got a Lv.{Int} cannon!	获得{Int}级大炮！	獲得{Int}級大砲！
//
// The header names the language of each column (any order, each once). A cell may write "\n"
// for a line break, "\t" for a tab and "\\" for a backslash. "{Name}" is a named parameter.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/LocalizationService.h"

namespace tw::game {

// The game's languages in the order the settings screen lists them.
struct LanguageInfo {
    fw::Language Id;
    const char* Name;  // also the term that shows the language's name
    const char* Code;
};
inline constexpr std::array<LanguageInfo, 3> kLanguages{{
    {fw::Language::English, "English", "en"},
    {fw::Language::ChineseSimplified, "ChineseSimplified", "zh"},
    {fw::Language::ChineseTraditional, "ChineseTraditional", "zh-TW"},
}};
// The language's index in kLanguages, or -1 (Unspecified).
int LanguageIndex(fw::Language language);

// The parameters the game's code sets on localized texts.
inline constexpr std::array<const char*, 5> kTermParameters{"Int", "Int1", "Int2", "Chap", "String"};

// Every term the game's code names itself (templates and tables name the others); the data check
// requires each of them in every language.
inline constexpr std::array<const char*, 15> kCodeTerms{
    "English",
    "ChineseSimplified",
    "ChineseTraditional",
    "Tips_NoEmpty",
    "Tips_NotEnoughDiamonds",
    "Tips_UnAdvertisement",
    "Tips_CannonBuy",
    "Tools_Text",
    "New_Item",
    "New_Skill",
    "More_Base",
    "More_Slot",
    "Tips_SaveRestored",
    "Tips_SaveFresh",
    "Tips_SaveNotKept",
};

// "{Name}" holes filled from params in one pass (a value is never scanned again); a hole whose
// name has no value stays as written, so a forgotten parameter shows on screen.
std::string ApplyTermParameters(std::string_view text, const std::map<std::string, std::string>& params);
// The distinct parameter names a text uses, in order of first use.
std::vector<std::string> TermParameterNames(std::string_view text);

class TermTable {
public:
    struct Term {
        std::string Key;
        std::array<std::string, kLanguages.size()> Text;  // empty: not translated
        int Line = 0;
    };

    // Replaces the table with the file's terms. Returns the problems, each "<file>:<line>: <what>";
    // every row that can be read is kept (a duplicate key keeps its first row).
    std::vector<std::string> Parse(std::string_view text, const std::string& fileName);
    void Clear();

    const std::string& FileName() const { return m_File; }
    const std::vector<Term>& Terms() const { return m_Terms; }
    int Count() const { return static_cast<int>(m_Terms.size()); }
    // Terms with a translation in the language.
    int TranslatedCount(fw::Language language) const;
    const Term* Find(const std::string& key) const;
    // The translation, or nullptr when the key is absent or not translated into the language.
    const std::string* Translation(const std::string& key, fw::Language language) const;

    // What would show wrong on screen: a term without a translation in some language, or whose
    // translations do not use the same parameters, or use one the game never sets.
    std::vector<std::string> CheckTranslations() const;

private:
    std::string m_File;
    int m_HeaderLine = 0;
    std::array<int, kLanguages.size()> m_Columns{-1, -1, -1};  // file column of each language, -1: none
    std::vector<Term> m_Terms;
    std::unordered_map<std::string, std::size_t> m_Index;
};

}  // namespace tw::game
