#pragma once
// The main screen's auto-merge offer.
#include "framework/UIManager.h"

namespace tw::game {

// Registers AutoCombineForm with the UI manager.
void RegisterAutoCombineForms(fw::UIManager& ui);

}  // namespace tw::game
