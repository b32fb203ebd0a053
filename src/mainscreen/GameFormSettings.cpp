// The main screen's settings button.
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/UIFormId.h"
#include "engine/Widgets.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

// Without the button nothing is wired. The UI component is looked up when the button is pressed,
// so it need not exist yet at wiring time.
void GameForm::WireSettingButton() {
    auto* button = FieldComponent<Button>("SettingButton");
    if (!button) return;
    ReplaceButtonListener(button, [] {
        if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::SettingForm);
    });
}

}  // namespace tw::game
