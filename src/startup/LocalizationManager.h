#pragma once
// The localization package: terms by key with named parameters in the current language, the
// current language by name ("ChineseSimplified") and by code ("zh"), and the refresh of every
// localized text when the language changes.
//
// The language itself is kept by the framework's dictionary service when one is bound, so the
// dictionary parser and the terms always speak the same language; a term the table lacks is
// looked up there ("Splash_Loading" and the other launch texts live in the default dictionary).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "startup/LocalizationTerms.h"

namespace tw::fw {
class LocalizationService;
}

namespace tw::game {

class LocalizationManager {
public:
    static constexpr const char* DefaultTermsAsset = "Game/Localization/Terms.tsv";
    using Params = std::map<std::string, std::string>;
    using LanguageListener = std::function<void(fw::Language)>;

    LocalizationManager() = default;
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Unbind before the service goes away.
    void Bind(fw::LocalizationService* dictionary);
    void Unbind();
    fw::LocalizationService* Dictionary() const { return m_Dictionary; }

    // Reads the term file; each problem is logged as "<file>:<line>: ..." and the rows that read
    // stay. False when the file cannot be read or has any problem.
    bool LoadTerms(const std::string& assetName = DefaultTermsAsset);
    // The same from text; returns the problems instead of logging them.
    std::vector<std::string> LoadTermsFromText(std::string_view text, const std::string& fileName);
    const TermTable& Terms() const { return m_Terms; }

    fw::Language GetLanguage() const;
    // "English", "ChineseSimplified", "ChineseTraditional"; "" before a language is set.
    std::string CurrentLanguage() const;
    // "en", "zh", "zh-TW"; "" before a language is set.
    std::string CurrentLanguageCode() const;
    // False, language unchanged, for anything but the three names (exact spelling, as stored).
    bool SetCurrentLanguage(const std::string& name);
    // False, language unchanged, for anything but a code of the three (any case; "zh-CN" and
    // "zh-Hans" read as Simplified, "zh-Hant" as Traditional).
    bool SetCurrentLanguageCode(const std::string& code);
    // A real change refreshes every localized text before this returns.
    void SetLanguage(fw::Language language);

    // Listeners hear every real change, after the texts have been refreshed.
    int AddLanguageChangedListener(LanguageListener listener);
    void RemoveLanguageChangedListener(int id);
    // Runs first on every real change; the game refills the framework's dictionary with it.
    void SetDictionaryReloader(std::function<void()> reload) { m_Reload = std::move(reload); }

    bool HasTerm(const std::string& term) const;
    // The term in the current language with its parameters filled. A term not translated into
    // it falls back to English; one the table lacks comes from the framework's dictionary, whose
    // "<NoKey>" marker shows a term that exists nowhere.
    std::string GetTranslation(const std::string& term, const Params& params = {}) const;

    // Makes this the package every tw::Text localizes through (and Current()).
    void Install();
    void Uninstall();
    bool IsInstalled() const { return s_Current == this; }
    static LocalizationManager* Current() { return s_Current; }

    // Re-resolves every localized text alive now.
    static void LocalizeAll();

private:
    void OnLanguageChanged(fw::Language language);

    TermTable m_Terms;
    fw::LocalizationService* m_Dictionary = nullptr;
    int m_DictionaryListener = 0;
    fw::Language m_Language = fw::Language::Unspecified;  // only without a dictionary
    std::map<int, LanguageListener> m_Listeners;
    int m_NextListener = 1;
    std::function<void()> m_Reload;
    static inline LocalizationManager* s_Current = nullptr;
};

}  // namespace tw::game
