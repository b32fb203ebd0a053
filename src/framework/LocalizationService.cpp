/*
 * Keeps a string dictionary and the current language, and tells registered listeners when that
 * language changes. Dictionary loads are queued by LoadDictionary and worked off by Update, which
 * reads each asset, passes the text to the plugged-in parser and reports the outcome. The parser
 * receives the service itself and can fill the same string map that the getters read. Changing the
 * language neither clears nor reloads that map; this is left to the listeners or the caller.
 */
#include "framework/LocalizationService.h"
#include "framework/LoadClock.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "framework/Events.h"

namespace tw::fw {

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes of non-ASCII text.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

const char* LanguageName(Language language) {
    switch (language) {
        case Language::English: return "English";
        case Language::ChineseSimplified: return "ChineseSimplified";
        case Language::ChineseTraditional: return "ChineseTraditional";
        case Language::Unspecified: break;
    }
    return "Unspecified";
}

const char* LanguageCode(Language language) {
    switch (language) {
        case Language::English: return "en";
        case Language::ChineseSimplified: return "zh";
        case Language::ChineseTraditional: return "zh-TW";
        case Language::Unspecified: break;
    }
    return "";
}

bool ParseLanguage(const std::string& nameOrCode, Language& out) {
    // Names are matched exactly, as they are stored; codes in any case.
    if (nameOrCode == "English") return out = Language::English, true;
    if (nameOrCode == "ChineseSimplified") return out = Language::ChineseSimplified, true;
    if (nameOrCode == "ChineseTraditional") return out = Language::ChineseTraditional, true;
    std::string c = Lower(nameOrCode);
    // Makes both separators equal: "zh_TW" becomes "zh_tw" in Lower, then "zh-tw" here, and
    // matches ChineseTraditional below.
    std::replace(c.begin(), c.end(), '_', '-');
    if (c == "en") return out = Language::English, true;
    if (c == "zh" || c == "zh-cn" || c == "zh-hans") return out = Language::ChineseSimplified, true;
    if (c == "zh-tw" || c == "zh-hant") return out = Language::ChineseTraditional, true;
    return false;
}

void LocalizationService::SetLanguage(Language language) {
    if (language == m_Language) return;
    m_Language = language;
    // A listener may remove itself (or others) while we notify.
    std::vector<int> ids;
    // Iterates over a snapshot of ids and looks each one up again, so a listener removed meanwhile
    // is skipped and one added meanwhile is not called for this change.
    for (auto& [id, l] : m_Listeners) ids.push_back(id);
    for (int id : ids) {
        auto it = m_Listeners.find(id);
        if (it != m_Listeners.end()) {
            // Calls a copy, because a listener that removes itself would otherwise destroy the
            // function object while it is running.
            LanguageListener l = it->second;
            l(language);
        }
    }
}

bool LocalizationService::SetLanguage(const std::string& nameOrCode) {
    Language l;
    if (!ParseLanguage(nameOrCode, l)) {
        Log::Warning(Format("Language '{0}' is not supported.", nameOrCode));
        return false;
    }
    SetLanguage(l);
    return true;
}

int LocalizationService::AddLanguageListener(LanguageListener listener) {
    int id = m_NextListener++;
    m_Listeners.emplace(id, std::move(listener));
    return id;
}

void LocalizationService::RemoveLanguageListener(int id) { m_Listeners.erase(id); }

bool LocalizationService::AddRawString(const std::string& key, const std::string& value) {
    if (key.empty()) return false;
    // emplace never overwrites, so the first value stored for a key stays until it is removed.
    return m_Strings.emplace(key, value).second;
}

std::string LocalizationService::GetRawString(const std::string& key) const {
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? "<NoKey>" + key : it->second;
}

std::string LocalizationService::GetString(const std::string& key, const std::vector<FormatArg>& args) const {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) return "<NoKey>" + key;
    return FormatArgs(it->second, args);
}

bool LocalizationService::ParseDictionary(const std::string& text, const UserData& userData) {
    if (!m_Parser) {
        Log::Warning("Dictionary parser is not set.");
        return false;
    }
    return m_Parser(*this, text, userData);
}

void LocalizationService::LoadDictionary(const std::string& dictionaryName, const std::string& assetName, int priority,
                                         UserData userData) {
    // The time is taken when the request is made, so the reported duration includes the wait in
    // the queue.
    m_Pending.push_back(Pending{dictionaryName, assetName, priority, std::move(userData), LoadClockSeconds()});
}

void LocalizationService::Update() {
    if (m_Pending.empty()) return;
    std::vector<Pending> batch;
    // Emptying the queue first lets a parser call LoadDictionary during the loop; the new request
    // waits for the next Update instead of disturbing the iteration.
    batch.swap(m_Pending);
    // Higher priority goes first and equal ones keep their request order: priorities 0, 5, 0 run
    // as the second, first and third request. Since AddRawString keeps the first value, a
    // dictionary loaded earlier wins a shared key if the parser adds through it.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
    for (auto& p : batch) {
        std::string error;
        std::string text;
        bool ok = false;
        // The chain stops at the first obstacle, so error describes that one, and ok is set only
        // when the parser accepted the text.
        if (p.assetName.empty()) {
            error = "Dictionary asset name is invalid.";
        } else if (std::string readError; !Assets::ReadText(p.assetName, text, &readError)) {
            // The read error already names the asset.
            error = readError.empty() ? Format("Can not read '{0}'.", p.assetName) : readError;
        } else if (!m_Parser) {
            error = "Dictionary parser is not set.";
        } else if (!m_Parser(*this, text, p.userData)) {
            error = Format("Can not parse dictionary '{0}'.", p.assetName);
        } else {
            ok = true;
        }
        float duration = static_cast<float>(LoadClockSeconds() - p.requestTime);
        // Without an event pool a failure goes to the log and a success passes silently.
        if (!m_Events) {
            if (!ok) Log::Error(Format("Load dictionary '{0}' failure: {1}", p.name, error));
            continue;
        }
        if (ok) {
            auto e = m_Events->Acquire<LoadDictionarySuccessEventArgs>();
            e->DictionaryName = p.name;
            e->DictionaryAssetName = p.assetName;
            e->Duration = duration;
            e->UserData = std::move(p.userData);
            m_Events->Fire(this, std::move(e));
        } else {
            auto e = m_Events->Acquire<LoadDictionaryFailureEventArgs>();
            e->DictionaryName = p.name;
            e->DictionaryAssetName = p.assetName;
            e->ErrorMessage = error;
            e->UserData = std::move(p.userData);
            m_Events->Fire(this, std::move(e));
        }
    }
}

}  // namespace tw::fw
