#pragma once
// The new-cannon announcement and the early slot unlock offer.
namespace tw::fw {
class UIManager;
}

namespace tw::game {

// Registers the logics of CannonUnlockForm and EarlyUnlockForm with the UI manager.
void RegisterUnlockForms(fw::UIManager& ui);

}  // namespace tw::game
