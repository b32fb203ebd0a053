/*
 * Finds the open main form through the UI manager; a form whose logic lacks this interface gives
 * null.
 */
#include "core/IGameForm.h"

#include "core/GameEntry.h"
#include "core/UIForms.h"

namespace tw::game {

IGameForm* IGameForm::Open() {
    if (!GameEntry::UI) return nullptr;
    fw::UIForm* form = UIForms::Find(*GameEntry::UI, UIFormId::GameForm);
    return form ? dynamic_cast<IGameForm*>(form->Logic()) : nullptr;
}

}  // namespace tw::game
