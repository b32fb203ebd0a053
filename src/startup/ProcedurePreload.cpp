/*
 * Loads the default config and the data tables before the first scene change. Each request enters
 * a false flag under a key built from its kind and name, and the matching success event turns it
 * true. OnUpdate checks the flags and goes on to ProcedureChangeScene once none is false. A
 * failure leaves its flag false, so the game waits here while the first error message is kept.
 */
#include "startup/ProcedurePreload.h"

#include <ctime>

#include "core/DataTables/DataTableExtension.h"
#include "core/Global.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/ConfigService.h"
#include "framework/Events.h"
#include "startup/ConfigExtension.h"
#include "core/GameEntry.h"
#include "startup/ProcedureChangeScene.h"

namespace tw::game {

// Each name is loaded as a table and becomes a key such as "DataTable.Entity", so a name added
// here is also one more thing OnUpdate waits for.
const std::vector<std::string> ProcedurePreload::DataTableNames = {
    "Entity", "Music", "Scene", "Sound", "UIForm", "Param", "Cannon", "Upgrade", "Chapter", "Fish", "Tips",
};

namespace {
// The local time in the long time pattern ("HH:mm:ss").
std::string LongTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The pattern gives 8 characters, 9 with the closing zero, so 16 are enough.
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}
}  // namespace

void ProcedurePreload::OnEnter() {
    ProcedureBase::OnEnter();
    // The handlers are added before PreloadResources sends its requests, so an answer given during
    // a request is not missed.
    if (fw::EventPool* ev = GameEntry::Event) {
        ev->Subscribe(fw::LoadConfigSuccessEventArgs::EventId(), this, &ProcedurePreload::OnLoadConfigSuccess);
        ev->Subscribe(fw::LoadConfigFailureEventArgs::EventId(), this, &ProcedurePreload::OnLoadConfigFailure);
        ev->Subscribe(fw::LoadDataTableSuccessEventArgs::EventId(), this, &ProcedurePreload::OnLoadDataTableSuccess);
        ev->Subscribe(fw::LoadDataTableFailureEventArgs::EventId(), this, &ProcedurePreload::OnLoadDataTableFailure);
        ev->Subscribe(fw::LoadDictionarySuccessEventArgs::EventId(), this, &ProcedurePreload::OnLoadDictionarySuccess);
        ev->Subscribe(fw::LoadDictionaryFailureEventArgs::EventId(), this, &ProcedurePreload::OnLoadDictionaryFailure);
        m_Subscribed = true;
    }
    // Old entries would count as already loaded, or hold the procedure back, on a second entry.
    m_LoadedFlag.clear();
    m_LoadFailure.clear();
    PreloadResources();
}

void ProcedurePreload::OnUpdate(float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(elapsed, realElapsed);
    // One false flag is enough to wait another frame. An empty map would pass at once, so the
    // requests have to be entered before the first update.
    for (auto& [key, loaded] : m_LoadedFlag)
        if (!loaded) return;
    // The id comes from the config, which is loaded by now because its own flag is among those
    // checked; without a config service it is 0.
    int mainScene = GameEntry::Config ? GameEntry::Config->GetInt(MainSceneConfig) : 0;
    SetNextSceneId(Owner(), mainScene);
    ChangeState<ProcedureChangeScene>();
}

void ProcedurePreload::OnLeave(bool isShutdown) {
    if (m_Subscribed && GameEntry::Event) {
        fw::EventPool* ev = GameEntry::Event;
        ev->Unsubscribe(fw::LoadConfigSuccessEventArgs::EventId(), this, &ProcedurePreload::OnLoadConfigSuccess);
        ev->Unsubscribe(fw::LoadConfigFailureEventArgs::EventId(), this, &ProcedurePreload::OnLoadConfigFailure);
        ev->Unsubscribe(fw::LoadDataTableSuccessEventArgs::EventId(), this, &ProcedurePreload::OnLoadDataTableSuccess);
        ev->Unsubscribe(fw::LoadDataTableFailureEventArgs::EventId(), this, &ProcedurePreload::OnLoadDataTableFailure);
        ev->Unsubscribe(fw::LoadDictionarySuccessEventArgs::EventId(), this,
                        &ProcedurePreload::OnLoadDictionarySuccess);
        ev->Unsubscribe(fw::LoadDictionaryFailureEventArgs::EventId(), this,
                        &ProcedurePreload::OnLoadDictionaryFailure);
    }
    m_Subscribed = false;
    ProcedureBase::OnLeave(isShutdown);
}

void ProcedurePreload::PreloadResources() {
    LoadConfig(DefaultConfigName);
    for (const std::string& name : DataTableNames) LoadDataTable(name);
    // The map holds one entry for each distinct key: 1 config and 11 tables give 12.
    Global::TotalPreloadCount = static_cast<int>(m_LoadedFlag.size());
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
    // The flag is entered before the request. If the success event came during the call and this
    // line ran after it, true would be overwritten with false and the wait would not end.
    m_LoadedFlag["Config." + configName] = false;
    if (GameEntry::Config) ConfigExtension::LoadConfig(*GameEntry::Config, configName, this);
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
    // Entered before the request for the same reason as in LoadConfig; without a data table
    // service the flag stays false.
    m_LoadedFlag["DataTable." + dataTableName] = false;
    if (GameEntry::DataTable) DataTableExtension::LoadDataTable(*GameEntry::DataTable, dataTableName, this);
}

void ProcedurePreload::OnLoadConfigSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadConfigSuccessEventArgs&>(args);
    // Other code may load configs too; without this check its events would be counted as progress
    // here.
    if (!e.UserData.Is(this)) return;
    Global::PreloadAssetLoaded(1);
    // The name in the event has to equal the one requested, since the two keys are matched as
    // text.
    m_LoadedFlag["Config." + e.ConfigName] = true;
    Log::Info(Format("Load config '{0}' OK.", e.ConfigName));
}

void ProcedurePreload::OnLoadConfigFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadConfigFailureEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Failed(Format("Can not load config '{0}' from '{1}' with error message '{2}'.", e.ConfigName, e.ConfigAssetName,
                  e.ErrorMessage));
}

void ProcedurePreload::OnLoadDataTableSuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDataTableSuccessEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Global::PreloadAssetLoaded(1);
    m_LoadedFlag["DataTable." + e.DataTableName] = true;
    // The time follows the table name without a space, so the log shows, for example,
    // 'Entity14:05:09'.
    Log::Info(Format("Load data table '{0}' OK.", e.DataTableName + LongTimeNow()));
}

void ProcedurePreload::OnLoadDataTableFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDataTableFailureEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    // The table's flag is left untouched at false, which is what keeps OnUpdate waiting.
    Failed(Format("Can not load data table '{0}' from '{1}' with error message '{2}'.", e.DataTableName,
                  e.DataTableAssetName, e.ErrorMessage));
}

void ProcedurePreload::OnLoadDictionarySuccess(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDictionarySuccessEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Global::PreloadAssetLoaded(1);
    // If the key was not there, this adds it as true, so a finished dictionary does not hold
    // OnUpdate back.
    m_LoadedFlag["Dictionary." + e.DictionaryName] = true;
    Log::Info(Format("Load dictionary '{0}' OK.", e.DictionaryName));
}

void ProcedurePreload::OnLoadDictionaryFailure(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const fw::LoadDictionaryFailureEventArgs&>(args);
    if (!e.UserData.Is(this)) return;
    Failed(Format("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", e.DictionaryName,
                  e.DictionaryAssetName, e.ErrorMessage));
}

void ProcedurePreload::Failed(const std::string& message) {
    Log::Error(message);
    // Only the first message is kept, as later failures may merely follow from it; all of them are
    // in the log. OnEnter empties the text for a new attempt.
    if (m_LoadFailure.empty()) m_LoadFailure = message;
}

}  // namespace tw::game
