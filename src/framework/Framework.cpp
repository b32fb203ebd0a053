/*
 * Builds the services in one heap block, hands them the engine parts and the event pool they work
 * with, and publishes their addresses through a Services table. Until Init has run, Update and
 * Shutdown do nothing, because both test m_Up. Shutdown stops several services in a fixed order,
 * empties the table and only then frees the block.
 */
#include "framework/Framework.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "framework/BaseService.h"
#include "framework/ConfigService.h"
#include "framework/DataTableService.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/ProcedureManager.h"
#include "framework/ResourceService.h"
#include "framework/SettingService.h"
#include "framework/SoundService.h"
#include "framework/UIManager.h"

namespace tw::fw {

// Members are destroyed in reverse order, so sound, ui, entity, resource and localization go
// before the event pool they were given.
struct Framework::Owned {
    BaseService base;
    ConfigService config;
    DataTableService dataTable;
    EventPool event;
    LocalizationService localization;
    ProcedureManager procedure;
    ResourceService resource;
    SettingService setting;
    EntityManager entity;
    UIManager ui;
    SoundService sound;
};

// Defined here, where Owned is complete, because unique_ptr needs the full type to delete it.
Framework::Framework() = default;
Framework::~Framework() { Shutdown(); }

bool Framework::Init(Engine& engine) {
    m_Owned = std::make_unique<Owned>();
    Owned& o = *m_Owned;
    o.base.Init(&engine.clock());
    o.config.Init(&o.event);
    o.dataTable.Init(&o.event);
    o.localization.Init(&o.event);
    o.resource.Init(&engine.world(), &o.event, &engine.templates());
    o.setting.Init(&engine.storage().Settings());
    o.entity.Init(&engine.world(), &engine.templates(), &o.event);
    o.ui.Init(&engine.world(), &engine.templates(), &o.event);
    o.sound.Init(engine.audio(), &o.event);
    m_Services.Base = &o.base;
    m_Services.Config = &o.config;
    m_Services.DataTable = &o.dataTable;
    m_Services.Event = &o.event;
    m_Services.Localization = &o.localization;
    m_Services.Procedure = &o.procedure;
    m_Services.Resource = &o.resource;
    m_Services.Setting = &o.setting;
    m_Services.Entity = &o.entity;
    m_Services.UI = &o.ui;
    m_Services.Sound = &o.sound;
    // Localized texts resolve their terms through the game's localization package, which sets the
    // text hook and refreshes the texts on a language change.
    m_Up = true;
    return true;
}

void Framework::Update(float elapsed, float realElapsed) {
    if (m_Up) m_Services.Update(elapsed, realElapsed);
}

void Framework::Shutdown() {
    if (!m_Up) return;
    // Cleared first, so a nested Shutdown or Update call during the teardown returns at once; the
    // destructor's later call does too.
    m_Up = false;
    Owned& o = *m_Owned;
    o.procedure.Shutdown();
    o.ui.Shutdown();
    o.entity.Shutdown();
    o.sound.Shutdown();
    o.resource.Shutdown();
    Text::SetLocalizeHook({});
    // The table holds plain pointers into Owned, so it is emptied before the block they point to
    // is freed.
    m_Services = Services{};
    m_Owned.reset();
}

}  // namespace tw::fw
