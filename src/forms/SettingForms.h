#pragma once
// The settings dialog and its language list items.
namespace tw::fw {
class UIManager;
}

namespace tw::game {

// Registers SettingForm's logic (the LangItem component registers with the other components).
void RegisterSettingForms(fw::UIManager& ui);

}  // namespace tw::game
