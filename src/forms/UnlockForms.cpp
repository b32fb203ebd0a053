/*
 * Gives the UI manager the logic classes of two unlock dialogs, each under its class name.
 */
#include "forms/UnlockForms.h"

#include "forms/CannonUnlockForm.h"
#include "forms/EarlyUnlockForm.h"
#include "framework/UIManager.h"

namespace tw::game {

void RegisterUnlockForms(fw::UIManager& ui) {
    ui.RegisterLogic<CannonUnlockForm>("CannonUnlockForm");
    ui.RegisterLogic<EarlyUnlockForm>("EarlyUnlockForm");
}

}  // namespace tw::game
