#pragma once
// Configuration values by name, loaded from config text assets ("Game/Configs/DefaultConfig.txt").
//
// Config text: the table format of DataRow.h with three columns per row: column 0 is free (a
// note, never read), column 1 the config name, column 2 the value; further columns are ignored.
// Empty lines and lines starting with '#' are skipped:
//
//   #	Name	Value	Note
//   	Scene.Main	3	scene id of the main scene
//
// Values are kept as text and converted when read. A file whose row lacks a name or a value, or
// that names a config twice (or one that exists already), fails as a whole with
// "<file>:<line>: ..." and adds nothing.
#include <map>
#include <string>
#include <vector>

#include "framework/EventPool.h"

namespace tw::fw {

class ConfigService {
public:
    void Init(EventPool* events) { m_Events = events; }

    // Queued; a later Update() reads and parses the asset and fires exactly one
    // LoadConfigSuccessEventArgs or LoadConfigFailureEventArgs with userData.
    void LoadConfig(const std::string& configName, const std::string& assetName, int priority = 0,
                    UserData userData = {});
    // At once, from text. False with error set; nothing is added then.
    bool ParseConfig(const std::string& text, const std::string& fileForErrors, std::string& error);

    bool HasConfig(const std::string& name) const { return m_Values.count(name) != 0; }
    // False when the name is empty or exists.
    bool AddConfig(const std::string& name, const std::string& value);
    bool RemoveConfig(const std::string& name) { return m_Values.erase(name) != 0; }
    void RemoveAllConfigs() { m_Values.clear(); }
    int Count() const { return static_cast<int>(m_Values.size()); }

    // The default when the name is absent; also (with a warning) when the text does not convert.
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = "") const;

    int PendingCount() const { return static_cast<int>(m_Pending.size()); }
    void Update();

private:
    struct Pending {
        std::string configName;
        std::string assetName;
        int priority = 0;
        UserData userData;
        double requestTime = 0;
    };
    EventPool* m_Events = nullptr;
    std::map<std::string, std::string> m_Values;
    std::vector<Pending> m_Pending;
};

}  // namespace tw::fw
