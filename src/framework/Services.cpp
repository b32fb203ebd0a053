#include "framework/Services.h"

#include "framework/ConfigService.h"
#include "framework/DataTableService.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/ProcedureManager.h"
#include "framework/ResourceService.h"
#if __has_include("framework/EntityManager.h")
#include "framework/EntityManager.h"
#define TW_FW_HAS_ENTITIES 1
#endif
#if __has_include("framework/UIManager.h")
#include "framework/UIManager.h"
#define TW_FW_HAS_UI 1
#endif

namespace tw::fw {

void Services::Update(float elapsed, float realElapsed) {
    if (Resource) Resource->Update();
    if (Config) Config->Update();
    if (DataTable) DataTable->Update();
    if (Localization) Localization->Update();
    if (Procedure) Procedure->Update(elapsed, realElapsed);
    if (Event) Event->Update();
#ifdef TW_FW_HAS_ENTITIES
    if (Entity) Entity->Update(elapsed, realElapsed);
#endif
#ifdef TW_FW_HAS_UI
    if (UI) UI->Update(elapsed, realElapsed);
#endif
}

}  // namespace tw::fw
