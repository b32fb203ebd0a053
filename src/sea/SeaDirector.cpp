// Registration of the sea director's logics and components.
#include "framework/EntityManager.h"
#include "sea/BloodReduceTip.h"
#include "sea/CameraBase.h"
#include "sea/CurveFish.h"
#include "sea/DeadDiamondTip.h"
#include "sea/DeadTip.h"
#include "sea/DeadTipBoss.h"
#include "sea/DeadTipCombo.h"
#include "sea/EntityExtension.h"
#include "sea/GameBackground.h"
#include "sea/GroupCombo.h"
#include "sea/ParMove.h"
#include "sea/Sea.h"
#include "sea/Treasure.h"

namespace tw::game {

// Needs no entity manager, so the components can be registered without the logics.
void RegisterSeaDirectorComponents() {
    RegisterParMoveComponent();
    RegisterCameraBaseComponent();
    RegisterCurveFishComponent();
}

// Registers the components first, then binds nine logic classes to their LogicNames entries. A new
// director logic needs a line here and a name there; a new component belongs in the function
// above, which this one already calls, so a caller of this function need not call both.
void RegisterSeaDirector(fw::EntityManager& entities) {
    RegisterSeaDirectorComponents();
    entities.RegisterLogic<GameBackground>(LogicNames::GameBackground);
    entities.RegisterLogic<Sea>(LogicNames::Sea);
    entities.RegisterLogic<Treasure>(LogicNames::Treasure);
    entities.RegisterLogic<DeadTip>(LogicNames::DeadTip);
    entities.RegisterLogic<BloodReduceTip>(LogicNames::BloodReduceTip);
    entities.RegisterLogic<GroupCombo>(LogicNames::GroupCombo);
    entities.RegisterLogic<DeadDiamondTip>(LogicNames::DeadDiamondTip);
    entities.RegisterLogic<DeadTipBoss>(LogicNames::DeadTipBoss);
    entities.RegisterLogic<DeadTipCombo>(LogicNames::DeadTipCombo);
}

}  // namespace tw::game
