#include "core/GameEntry.h"

#include "core/DataTables/DataTableExtension.h"
#include "core/Global.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "framework/BaseService.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"

namespace tw::game {

void GameEntry::Unbind() {
    Base = nullptr;
    Config = nullptr;
    DataTable = nullptr;
    Entity = nullptr;
    Event = nullptr;
    Localization = nullptr;
    Procedure = nullptr;
    Resource = nullptr;
    Scene = nullptr;
    Setting = nullptr;
    Sound = nullptr;
    UI = nullptr;
    BuildData = nullptr;
    PersistentData = nullptr;
    DataTableExtension::Bind(nullptr);
}

void GameEntry::Start() {
    m_Started = true;
    fw::Services* s = s_Framework;
    if (!s) {
        Log::Error("Game entry has no framework to bind; the game does not start.");
        return;
    }
    Base = s->Base;
    Config = s->Config;
    DataTable = s->DataTable;
    Entity = s->Entity;
    Event = s->Event;
    Localization = s->Localization;
    Procedure = s->Procedure;
    Resource = s->Resource;
    Scene = s->Resource;
    Setting = s->Setting;
    Sound = s->Sound;
    UI = s->UI;
    DataTableExtension::Bind(DataTable);
    // The game's own components live anywhere in the launcher scene.
    PersistentData = gameObject()->Root()->GetComponentInChildren<PersistentDataComponent>(true);
    // The tutorial counts as finished from the first start on, unless asked to show it.
    if (PersistentData) {
        if (PassTutorialAtStart) GuideProgress::PassGuide(*PersistentData, GuideStep::Done);
    } else Log::Warning("Game entry found no persistent data component in the launcher scene.");
    m_Bound = true;
    // The platform may call the bridge from the first frame on (a returning player's save sends
    // nothing that would make it on first use): messages to an object not yet made are refused.
    Global::SDKManager();

    if (Base) Base->SetFrameRate(FrameRate);

    // The procedures run once every service is reachable.
    if (s_Entrance) s_Entrance(*gameObject());
    else Log::Error("The game entry has no entrance to start.");
}

void GameEntry::OnDestroy() {
    if (m_Bound) Unbind();
    m_Bound = false;
}

}  // namespace tw::game
