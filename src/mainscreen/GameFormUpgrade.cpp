// The main screen's upgrade button.
#include "core/Constant.h"
#include "core/UIFormId.h"
#include "engine/Widgets.h"
#include "core/GameEntry.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

// Leaves quietly when the form has no such button. The listener captures nothing, so it holds no
// pointer to this form and reads GameEntry::UI at the press.
void GameForm::WireUpgradeButton() {
    auto* button = FieldComponent<Button>("UpgradeButton");
    if (!button) return;
    ReplaceButtonListener(button, [] {
        if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::UpgradeForm);
    });
}

}  // namespace tw::game
