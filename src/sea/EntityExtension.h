#pragma once
// How every Part of the game shows a sea entity: serial ids, the entity table lookup, and the
// logic class, group and priority of each kind. Logic classes are registered by name with the
// entity manager (RegisterSeaCombat and the sea director's registration); LogicNames holds them.
#include <memory>
#include <string>

#include "framework/EventPool.h"
#include "sea/EntityData.h"

namespace tw::fw {
class EntityManager;
class EntityLogic;
}  // namespace tw::fw

namespace tw::game {

class Entity;

namespace LogicNames {
constexpr const char* GameBackground = "GameBackground";
constexpr const char* Sea = "Sea";
constexpr const char* SmallFish = "SmallFish";
constexpr const char* GroupFish = "GroupFish";
constexpr const char* MidFish = "MidFish";
constexpr const char* BossFish = "BossFish";
constexpr const char* CannonBall = "CannonBall";
constexpr const char* FishNet = "FishNet";
constexpr const char* Laser = "Laser";
constexpr const char* FireCross = "FireCross";
constexpr const char* ShockNet = "ShockNet";
constexpr const char* Treasure = "Treasure";
constexpr const char* Radiation = "Radiation";
constexpr const char* WaterDrop = "WaterDrop";
constexpr const char* DeadTip = "DeadTip";
constexpr const char* BloodReduceTip = "BloodReduceTip";
constexpr const char* GroupCombo = "GroupCombo";
constexpr const char* DeadDiamondTip = "DeadDiamondTip";
constexpr const char* DeadTipBoss = "DeadTipBoss";
constexpr const char* DeadTipCombo = "DeadTipCombo";
}  // namespace LogicNames

class EntityExtension {
public:
    EntityExtension() = delete;

    static constexpr const char* BackgroundGroup = "Background";
    static constexpr const char* BatteryGroup = "Battery";
    static constexpr const char* FishGroup = "Fish";
    static constexpr const char* TipGroup = "Tip";
    static constexpr int ShowPriority = 90;

    // -1, -2, -3, ... for the life of the process; never repeats.
    static int GenerateSerialId(fw::EntityManager& entityComponent);
    // The last id handed out (0 before the first).
    static int LastSerialId() { return s_SerialId; }

    // "Data is invalid." for null data, "Can not load entity id '{0}' from data table." for a
    // type id without a row; otherwise shows entity data->Id() with the row's template. False
    // when nothing was asked of the entity manager.
    static bool ShowEntity(fw::EntityManager& entityComponent, const std::string& logicType,
                           const std::string& entityGroup, int priority, const EntityDataPtr& data,
                           const std::string& path = "");

    static bool ShowGameBackground(fw::EntityManager& e, std::shared_ptr<GameBackgroundData> data);
    static bool ShowSea(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data);
    static bool ShowGroupFish(fw::EntityManager& e, std::shared_ptr<FishData> data);
    // By the row's type: 1 SmallFish, 2 MidFish, 3 BossFish; any other type shows nothing.
    static bool ShowFish(fw::EntityManager& e, std::shared_ptr<FishData> data);
    static bool ShowCannonBall(fw::EntityManager& e, std::shared_ptr<CannonBallData> data);
    static bool ShowFishNet(fw::EntityManager& e, std::shared_ptr<FishNetData> data);
    static bool ShowLaser(fw::EntityManager& e, std::shared_ptr<LaserData> data);
    static bool ShowFireCross(fw::EntityManager& e, std::shared_ptr<EntityData> data);
    static bool ShowShockNet(fw::EntityManager& e, std::shared_ptr<EntityData> data);
    static bool ShowTreasure(fw::EntityManager& e, std::shared_ptr<EntityData> data);
    static bool ShowRadiation(fw::EntityManager& e, std::shared_ptr<EntityData> data);
    static bool ShowWaterDrop(fw::EntityManager& e, std::shared_ptr<EntityData> data);
    static bool ShowDeadTip(fw::EntityManager& e, std::shared_ptr<DeadTipData> data);
    static bool ShowBloodReduceTip(fw::EntityManager& e, std::shared_ptr<BloodReduceTipData> data);
    static bool ShowGroupCombo(fw::EntityManager& e, std::shared_ptr<GroupComboData> data);
    static bool ShowDeadDiamondTip(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data);
    static bool ShowDeadTipBoss(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data);
    static bool ShowDeadTipCombo(fw::EntityManager& e, std::shared_ptr<DeadTipData> data);

    static void HideEntity(fw::EntityManager& e, const Entity& entity);
    static bool AttachEntity(fw::EntityManager& e, const Entity& entity, int ownerId,
                             const std::string& parentTransformPath = "", const fw::UserData& userData = {});
    // The game logic of a shown entity, or null when the id is not live.
    static Entity* GetGameEntity(fw::EntityManager& e, int entityId);

    // Tests start the counter again.
    static void ResetSerialId() { s_SerialId = 0; }

private:
    static inline int s_SerialId = 0;
};

}  // namespace tw::game
