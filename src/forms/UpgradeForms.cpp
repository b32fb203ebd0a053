/*
 * Ties each form's logic class to the string name under which the UI manager will know it.
 */
#include "forms/UpgradeForms.h"

#include "forms/UpgradeConfirmForm.h"
#include "forms/UpgradeForm.h"
#include "framework/UIManager.h"

namespace tw::game {

void RegisterUpgradeForms(fw::UIManager& ui) {
    ui.RegisterLogic<UpgradeForm>("UpgradeForm");
    ui.RegisterLogic<UpgradeConfirmForm>("UpgradeConfirmForm");
}

}  // namespace tw::game
