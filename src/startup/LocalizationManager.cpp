/*
 * Resolves terms to text in the current language and spreads a change of that language. With a
 * dictionary service bound the language lives there, and the service's listener leads a change
 * back to OnLanguageChanged; without one, SetLanguage calls it directly. That method runs the
 * reload hook, refreshes the texts and then tells the listeners. Install routes text lookups to
 * GetTranslation, which tries the term table first and the dictionary last.
 */
#include "startup/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "framework/LocalizationService.h"

namespace tw::game {

namespace {
// Compares in lower case with "-" for "_", so "zh_CN" becomes "zh-cn" and gives Simplified. out is
// written only on a match, so callers must test the result before they read it.
bool CodeToLanguage(std::string code, fw::Language& out) {
    for (char& c : code) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "en") return out = fw::Language::English, true;
    if (code == "zh" || code == "zh-cn" || code == "zh-hans") return out = fw::Language::ChineseSimplified, true;
    if (code == "zh-tw" || code == "zh-hant") return out = fw::Language::ChineseTraditional, true;
    return false;
}
}  // namespace

LocalizationManager::~LocalizationManager() {
    // The text hook and the language listener both capture this, so they have to be removed before
    // the object is gone.
    Uninstall();
    Unbind();
}

void LocalizationManager::Bind(fw::LocalizationService* dictionary) {
    // Drops the former service first, even when the new one is null or the same, so at most one
    // listener of this manager stays registered.
    Unbind();
    m_Dictionary = dictionary;
    if (!m_Dictionary) return;
    // The service tells of every change, also one made on it directly.
    m_DictionaryListener = m_Dictionary->AddLanguageListener([this](fw::Language l) { OnLanguageChanged(l); });
}

void LocalizationManager::Unbind() {
    if (!m_Dictionary) return;
    // Takes the language over while the service is still alive, so GetLanguage gives the same
    // answer after the pointer is cleared.
    m_Language = m_Dictionary->GetLanguage();
    m_Dictionary->RemoveLanguageListener(m_DictionaryListener);
    m_Dictionary = nullptr;
    m_DictionaryListener = 0;
}

bool LocalizationManager::LoadTerms(const std::string& assetName) {
    std::string text, error;
    if (!Assets::ReadText(assetName, text, &error)) {
        Log::Error(Format("Can not read terms '{0}': {1}", assetName, error));
        return false;
    }
    std::vector<std::string> problems = LoadTermsFromText(text, assetName);
    for (const std::string& p : problems) Log::Warning(p);
    Log::Info(Format("Load terms '{0}': {1} terms.", assetName, m_Terms.Count()));
    return problems.empty();
}

std::vector<std::string> LocalizationManager::LoadTermsFromText(std::string_view text, const std::string& fileName) {
    std::vector<std::string> problems = m_Terms.Parse(text, fileName);
    for (std::string& p : m_Terms.CheckTranslations()) problems.push_back(std::move(p));
    return problems;
}

fw::Language LocalizationManager::GetLanguage() const {
    return m_Dictionary ? m_Dictionary->GetLanguage() : m_Language;
}

std::string LocalizationManager::CurrentLanguage() const {
    int i = LanguageIndex(GetLanguage());
    return i < 0 ? std::string() : kLanguages[i].Name;
}

std::string LocalizationManager::CurrentLanguageCode() const {
    int i = LanguageIndex(GetLanguage());
    return i < 0 ? std::string() : kLanguages[i].Code;
}

bool LocalizationManager::SetCurrentLanguage(const std::string& name) {
    for (const LanguageInfo& l : kLanguages)
        if (name == l.Name) {
            SetLanguage(l.Id);
            return true;
        }
    return false;
}

bool LocalizationManager::SetCurrentLanguageCode(const std::string& code) {
    fw::Language l;
    if (!CodeToLanguage(code, l)) return false;
    SetLanguage(l);
    return true;
}

void LocalizationManager::SetLanguage(fw::Language language) {
    if (m_Dictionary) {
        m_Dictionary->SetLanguage(language);  // calls back OnLanguageChanged on a real change
        return;
    }
    // With no service to tell a real change from a repeat, setting the language already in use
    // stops here.
    if (language == m_Language) return;
    m_Language = language;
    OnLanguageChanged(language);
}

void LocalizationManager::OnLanguageChanged(fw::Language language) {
    // The reload goes before the refresh because texts whose terms the table lacks are resolved
    // from the dictionary it refills.
    if (m_Reload) m_Reload();
    LocalizeAll();
    // A listener may remove itself (or another) while we notify.
    std::vector<int> ids;
    for (auto& [id, l] : m_Listeners) ids.push_back(id);
    for (int id : ids) {
        // Looks the id up again, so a listener removed earlier in this round is skipped. One added
        // during the round is not in ids and first hears the next change.
        auto it = m_Listeners.find(id);
        if (it == m_Listeners.end()) continue;
        // Called through a copy, because a listener that removes itself destroys the stored
        // function while it is still running.
        LanguageListener l = it->second;
        l(language);
    }
}

int LocalizationManager::AddLanguageChangedListener(LanguageListener listener) {
    // Ids count up and are not handed out again, so an old id cannot remove a later listener.
    int id = m_NextListener++;
    m_Listeners.emplace(id, std::move(listener));
    return id;
}

void LocalizationManager::RemoveLanguageChangedListener(int id) { m_Listeners.erase(id); }

bool LocalizationManager::HasTerm(const std::string& term) const { return m_Terms.Find(term) != nullptr; }

std::string LocalizationManager::GetTranslation(const std::string& term, const Params& params) const {
    // A term with a translation in any language never reaches the dictionary. If Traditional is
    // asked for and only Simplified is filled, this lookup and the English one miss, and the loop
    // finds the text at index 1.
    const std::string* s = m_Terms.Translation(term, GetLanguage());
    if (!s) s = m_Terms.Translation(term, fw::Language::English);
    // A term that lacks English too still shows what its translators wrote, not a key.
    for (std::size_t i = 0; !s && i < kLanguages.size(); ++i) s = m_Terms.Translation(term, kLanguages[i].Id);
    if (s) return ApplyTermParameters(*s, params);
    if (m_Dictionary) return ApplyTermParameters(m_Dictionary->GetRawString(term), params);
    return "<NoKey>" + term;
}

void LocalizationManager::Install() {
    s_Current = this;
    Text::SetLocalizeHook(
        [this](const std::string& term, const Text::Params& params) { return GetTranslation(term, params); });
    LocalizeAll();
}

void LocalizationManager::Uninstall() {
    // Another manager may have installed itself since; the hook is then its own and has to stay.
    if (s_Current != this) return;
    s_Current = nullptr;
    Text::SetLocalizeHook({});
}

void LocalizationManager::LocalizeAll() { Text::RefreshAllLocalized(); }

}  // namespace tw::game
