#pragma once
// The framework's dictionary: raw strings by key for the current language, filled by a
// dictionary parser that the game plugs in (the XML dictionary format is the game's).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "framework/EventPool.h"

namespace tw::fw {

enum class Language { Unspecified = 0, English, ChineseSimplified, ChineseTraditional };

// "English", "ChineseSimplified", "ChineseTraditional"; "Unspecified" for the rest.
const char* LanguageName(Language language);
// "en", "zh", "zh-TW"; "" for Unspecified.
const char* LanguageCode(Language language);
// Accepts the names above and the codes ("en", "zh", "zh-CN", "zh-TW", any case). False for
// anything else, out untouched.
bool ParseLanguage(const std::string& nameOrCode, Language& out);

class LocalizationService {
public:
    // text, userData -> true when the whole dictionary went in.
    using DictionaryParser =
        std::function<bool(LocalizationService& owner, const std::string& text, const UserData& userData)>;
    using LanguageListener = std::function<void(Language)>;

    void Init(EventPool* events) { m_Events = events; }

    Language GetLanguage() const { return m_Language; }
    // Listeners hear every real change (not a set to the language already current).
    void SetLanguage(Language language);
    // False, language unchanged, for a name or code not in the list above.
    bool SetLanguage(const std::string& nameOrCode);
    const char* LanguageName() const { return tw::fw::LanguageName(m_Language); }
    int AddLanguageListener(LanguageListener listener);
    void RemoveLanguageListener(int id);

    // Raw strings of the current language. Add refuses an empty key or one that exists.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return m_Strings.count(key) != 0; }
    // The string, or "<NoKey>" + key when absent, so a missing entry shows on screen, not blank.
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return m_Strings.erase(key) != 0; }
    void RemoveAllRawStrings() { m_Strings.clear(); }
    void Clear() { RemoveAllRawStrings(); }
    int DictionaryCount() const { return static_cast<int>(m_Strings.size()); }
    // The raw string with its holes filled ("{0}"; a hole without an argument stays visible);
    // "<NoKey>" + key when absent.
    std::string GetString(const std::string& key, const std::vector<FormatArg>& args) const;

    void SetDictionaryParser(DictionaryParser parser) { m_Parser = std::move(parser); }
    // False (with a warning) when no parser is set.
    bool ParseDictionary(const std::string& text, const UserData& userData = {});

    // Queued; a later Update() reads the asset, hands it to the parser and fires exactly one
    // LoadDictionarySuccessEventArgs or LoadDictionaryFailureEventArgs with userData. Strings
    // added before a parse failure stay.
    void LoadDictionary(const std::string& dictionaryName, const std::string& assetName, int priority = 0,
                        UserData userData = {});
    int PendingCount() const { return static_cast<int>(m_Pending.size()); }
    void Update();

private:
    struct Pending {
        std::string name;
        std::string assetName;
        int priority = 0;
        UserData userData;
        double requestTime = 0;
    };
    EventPool* m_Events = nullptr;
    Language m_Language = Language::Unspecified;
    std::map<std::string, std::string> m_Strings;
    DictionaryParser m_Parser;
    std::map<int, LanguageListener> m_Listeners;
    int m_NextListener = 1;
    std::vector<Pending> m_Pending;
};

}  // namespace tw::fw
