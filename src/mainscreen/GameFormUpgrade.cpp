// The main screen's upgrade button.
#include "core/Constant.h"
#include "core/UIFormId.h"
#include "engine/Widgets.h"
#include "core/GameEntry.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

void GameForm::WireUpgradeButton() {
    auto* button = FieldComponent<Button>("UpgradeButton");
    if (!button) return;
    // Opening the upgrade screen is the button's only action; the form reopens after every level
    // change, so the old listener goes first.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
        PlaySound(Constant::Sound::ButtonTap);
        if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::UpgradeForm);
    });
}

}  // namespace tw::game
