#pragma once
// Loads the launch configuration and every data table; the splash shows the progress. Leaves
// only when all of them loaded: a failed item keeps the game here with its error on screen.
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

    std::map<std::string, bool> m_LoadedFlag;
    bool m_Subscribed = false;
};

}  // namespace tw::game
