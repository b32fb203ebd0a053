/*
 * Puts one borrowed key-value store behind typed getters and setters and keeps no values of its
 * own. Without a store, reads fall back to the caller's default, while removals and Save()
 * silently do nothing. Setters go through one shared check that logs why a value was dropped.
 */
#include "framework/SettingService.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace tw::fw {

// Guards the setters only: true means m_Store is non-null and the name is not empty, so they may
// dereference the store. Reads and RemoveSetting() skip it and pass an empty name on to the store.
bool SettingService::Writable(const std::string& name) const {
    if (name.empty()) {
        Log::Warning("Setting name is invalid.");
        return false;
    }
    if (!m_Store) {
        Log::Warning(Format("Settings store is not ready; setting '{0}' is not kept.", name));
        return false;
    }
    return true;
}

bool SettingService::HasSetting(const std::string& name) const { return m_Store && m_Store->HasKey(name); }

void SettingService::RemoveSetting(const std::string& name) {
    if (m_Store) m_Store->DeleteKey(name);
}

void SettingService::RemoveAllSettings() {
    if (m_Store) m_Store->DeleteAll();
}

std::vector<std::string> SettingService::GetAllSettingNames() const {
    return m_Store ? m_Store->Keys() : std::vector<std::string>{};
}

// Builds the store's whole key list to count it, so keep the result rather than calling this in a
// loop.
int SettingService::Count() const { return m_Store ? static_cast<int>(m_Store->Keys().size()) : 0; }

bool SettingService::GetBool(const std::string& name, bool defaultValue) const {
    return m_Store ? m_Store->GetBool(name, defaultValue) : defaultValue;
}
int SettingService::GetInt(const std::string& name, int defaultValue) const {
    return m_Store ? m_Store->GetInt(name, defaultValue) : defaultValue;
}
float SettingService::GetFloat(const std::string& name, float defaultValue) const {
    return m_Store ? m_Store->GetFloat(name, defaultValue) : defaultValue;
}
std::string SettingService::GetString(const std::string& name, const std::string& defaultValue) const {
    return m_Store ? m_Store->GetString(name, defaultValue) : defaultValue;
}

void SettingService::SetBool(const std::string& name, bool value) {
    // The check has to come first, because m_Store may still be null here.
    if (Writable(name)) m_Store->SetBool(name, value);
}
void SettingService::SetInt(const std::string& name, int value) {
    if (Writable(name)) m_Store->SetInt(name, value);
}
void SettingService::SetFloat(const std::string& name, float value) {
    if (Writable(name)) m_Store->SetFloat(name, value);
}
void SettingService::SetString(const std::string& name, const std::string& value) {
    if (Writable(name)) m_Store->SetString(name, value);
}

void SettingService::Save() {
    if (m_Store) m_Store->Save();
}

}  // namespace tw::fw
