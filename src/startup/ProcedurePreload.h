#pragma once
// Loads the launch configuration and every data table; the splash shows the progress. Leaves
// only when all of them loaded: a failed item keeps the game here with its error on screen, and
// the first failure is kept for the runner, which ends the run on it.
#include <map>
#include <string>
#include <vector>

#include "framework/EventPool.h"
#include "startup/ProcedureBase.h"

namespace tw::game {

class ProcedurePreload final : public ProcedureBase {
public:
    static const std::vector<std::string> DataTableNames;
    static constexpr const char* DefaultConfigName = "DefaultConfig";
    static constexpr const char* MainSceneConfig = "Scene.Main";

    // Item key ("Config.DefaultConfig", "DataTable.Cannon", ...) -> loaded.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }
    // The first item that failed to load, as logged; empty while none has.
    const std::string& LoadFailure() const { return m_LoadFailure; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnLeave(bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void OnLoadConfigSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadConfigFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDataTableSuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDataTableFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDictionarySuccess(const fw::EventSender& sender, const fw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const fw::EventSender& sender, const fw::GameEventArgs& e);

    void Failed(const std::string& message);

    std::map<std::string, bool> m_LoadedFlag;
    std::string m_LoadFailure;
    bool m_Subscribed = false;
};

}  // namespace tw::game
