#pragma once
// The upgrade screen and its skill purchase dialog.
namespace tw::fw {
class UIManager;
}

namespace tw::game {

// Registers the logics of UpgradeForm and UpgradeConfirmForm with the UI manager.
void RegisterUpgradeForms(fw::UIManager& ui);

}  // namespace tw::game
