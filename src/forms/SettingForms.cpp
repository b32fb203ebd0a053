/*
 * Ties the SettingForm class to its name in the UI manager.
 */
#include "forms/SettingForms.h"

#include "forms/SettingForm.h"
#include "framework/UIManager.h"

namespace tw::game {

void RegisterSettingForms(fw::UIManager& ui) {
    ui.RegisterLogic<SettingForm>("SettingForm");
}

}  // namespace tw::game
