/*
 * Runs one frame of the framework by updating its services one after another, skipping each that
 * is null, so a partial set still works.
 */
#include "framework/Services.h"

#include "framework/ConfigService.h"
#include "framework/DataTableService.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/ProcedureManager.h"
#include "framework/ResourceService.h"
#include "framework/SoundService.h"
#include "framework/UIManager.h"

namespace tw::fw {

void Services::Update(float elapsed, float realElapsed) {
    if (Resource) Resource->Update();
    if (Config) Config->Update();
    if (DataTable) DataTable->Update();
    if (Localization) Localization->Update();
    if (Procedure) Procedure->Update(elapsed, realElapsed);
    // Events queued by the calls above are delivered in this same frame. Those queued by entities,
    // forms or sounds below wait for the next frame's call.
    if (Event) Event->Update();
    if (Entity) Entity->Update(elapsed, realElapsed);
    if (UI) UI->Update(elapsed, realElapsed);
    if (Sound) Sound->Update(elapsed, realElapsed);
}

}  // namespace tw::fw
