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

// A level pass asks each hidden tool button whether its tool has become available.
void GameForm::CheckToolAvailability(DRUpgrade::UpCategory) { NotBuiltYet("CheckToolAvailability"); }

}  // namespace tw::game
