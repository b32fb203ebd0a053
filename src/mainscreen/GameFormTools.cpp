// Boosts, tools and the upgrade button on the main screen.
#include "mainscreen/GameForm.h"

namespace tw::game {

Vec3 GameForm::GetUpgradeButtonPosition() const {
    NotBuiltYet("GetUpgradeButtonPosition");
    return {};
}

Vec3 GameForm::GetToolButtonPosition(DRUpgrade::UpCategory) const {
    NotBuiltYet("GetToolButtonPosition");
    return {};
}

}  // namespace tw::game
