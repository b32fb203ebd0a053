#pragma once
// The framework's settings store ("Setting.Language", "Setting.MusicVolume", ...) over the
// engine's settings table. Values set here are written at once; Save() commits them.
#include <string>
#include <vector>

namespace tw {
class KeyValueStore;
}

namespace tw::fw {

class SettingService {
public:
    // The engine store (Storage::Settings()). Until one is given, reads give their defaults and
    // writes are dropped with a warning.
    void Init(KeyValueStore* store) { m_Store = store; }
    bool IsReady() const { return m_Store != nullptr; }

    bool HasSetting(const std::string& name) const;
    void RemoveSetting(const std::string& name);
    void RemoveAllSettings();
    std::vector<std::string> GetAllSettingNames() const;
    int Count() const;

    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = "") const;
    void SetBool(const std::string& name, bool value);
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetString(const std::string& name, const std::string& value);

    void Save();

private:
    bool Writable(const std::string& name) const;
    KeyValueStore* m_Store = nullptr;
};

}  // namespace tw::fw
