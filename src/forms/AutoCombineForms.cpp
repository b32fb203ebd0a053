/*
 * Binds the logic name "AutoCombineForm" to its class in the UI manager.
 */
#include "forms/AutoCombineForms.h"

#include "forms/AutoCombineForm.h"

namespace tw::game {

void RegisterAutoCombineForms(fw::UIManager& ui) { ui.RegisterLogic<AutoCombineForm>("AutoCombineForm"); }

}  // namespace tw::game
