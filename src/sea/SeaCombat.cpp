/*
 * Binds eleven logic classes to their LogicNames entries in the entity manager, which lets the
 * rest of the game ask for a fish, shot or tool by name. It keeps no state of its own.
 */
#include "sea/SeaCombat.h"

#include "framework/EntityManager.h"
#include "sea/BossFish.h"
#include "sea/CannonBall.h"
#include "sea/EntityExtension.h"
#include "sea/FireCross.h"
#include "sea/FishNet.h"
#include "sea/Laser.h"
#include "sea/MidFish.h"
#include "sea/Radiation.h"
#include "sea/ShockNet.h"
#include "sea/SmallFish.h"
#include "sea/WaterDrop.h"

namespace tw::game {

void RegisterSeaCombat(fw::EntityManager& entities) {
    entities.RegisterLogic<SmallFish>(LogicNames::SmallFish);
    // A name of its own, although GroupFish derives from SmallFish: the name chosen decides
    // whether the fish gets the formation look.
    entities.RegisterLogic<GroupFish>(LogicNames::GroupFish);
    entities.RegisterLogic<MidFish>(LogicNames::MidFish);
    entities.RegisterLogic<BossFish>(LogicNames::BossFish);
    entities.RegisterLogic<CannonBall>(LogicNames::CannonBall);
    entities.RegisterLogic<FishNet>(LogicNames::FishNet);
    entities.RegisterLogic<FireCross>(LogicNames::FireCross);
    entities.RegisterLogic<ShockNet>(LogicNames::ShockNet);
    entities.RegisterLogic<Laser>(LogicNames::Laser);
    entities.RegisterLogic<Radiation>(LogicNames::Radiation);
    entities.RegisterLogic<WaterDrop>(LogicNames::WaterDrop);
}

}  // namespace tw::game
