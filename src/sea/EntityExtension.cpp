/*
 * Turns a data record into a request to the entity manager. Each kind's function fixes the logic
 * name and group, some also set placement flags on the record, and all of them end in ShowEntity,
 * which finds the asset through the record's type id. The record then travels as user data to
 * Entity::OnShow, where the flags are read, so they must be set before the request is made. Hiding
 * and lookup go by the serial id given at show time.
 */
#include "sea/EntityExtension.h"

#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EntityManager.h"
#include "sea/Entity.h"
#include "core/AssetUtility.h"

namespace tw::game {

// Decrements before returning: from 0 the first call gives -1, the second -2. The counter is one
// static for the whole process, and the manager argument plays no part.
int EntityExtension::GenerateSerialId(fw::EntityManager&) { return --s_SerialId; }

bool EntityExtension::ShowEntity(fw::EntityManager& entityComponent, const std::string& logicType,
                                 const std::string& entityGroup, int priority, const EntityDataPtr& data,
                                 const std::string& path) {
    if (!data) {
        Log::Warning("Data is invalid.");
        return false;
    }
    const auto* table = DataTableExtension::GetTable<DREntity>();
    // The type id selects the table row while data->Id() names this one showing, so many live
    // entities can share a row.
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (!row) {
        Log::Warning(Format("Can not load entity id '{0}' from data table.", data->TypeId()));
        return false;
    }
    // The prefix is joined as it is, with no separator added: "A/" and "B" give "A/B", but "A" and
    // "B" give "AB".
    std::string assetName = path.empty() ? row->AssetName : path + row->AssetName;
    // Wrapped as the base EntityDataPtr because Entity::OnShow asks the user data for exactly that
    // type; a pointer to a derived record would not be found there.
    return entityComponent.ShowEntity(data->Id(), logicType, AssetUtility::GetEntityAsset(assetName), entityGroup,
                                      priority, fw::UserData(EntityDataPtr(data)));
}

namespace {
// Taking the base pointer loses nothing: the record keeps its dynamic type, and Entity::DataAs
// casts it back to its own kind.
bool Show(fw::EntityManager& e, const char* logic, const char* group, EntityDataPtr data) {
    return EntityExtension::ShowEntity(e, logic, group, EntityExtension::ShowPriority, data);
}
}  // namespace

bool EntityExtension::ShowGameBackground(fw::EntityManager& e, std::shared_ptr<GameBackgroundData> data) {
    return Show(e, LogicNames::GameBackground, BackgroundGroup, std::move(data));
}

bool EntityExtension::ShowSea(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data) {
    return Show(e, LogicNames::Sea, BackgroundGroup, std::move(data));
}

bool EntityExtension::ShowGroupFish(fw::EntityManager& e, std::shared_ptr<FishData> data) {
    // Null is let through here so that ShowEntity can log it and return false.
    if (data) data->UseNativeScale = true;
    return Show(e, LogicNames::GroupFish, FishGroup, std::move(data));
}

bool EntityExtension::ShowFish(fw::EntityManager& e, std::shared_ptr<FishData> data) {
    if (!data) return Show(e, LogicNames::SmallFish, FishGroup, nullptr);  // logs the missing data
    if (!data->DRFish) {
        Log::Warning("Data is invalid.");
        return false;
    }
    // The flags are written into the caller's own record and stay set after the call. The type is
    // read before the record is moved on, since the moved-from pointer is empty afterwards.
    switch (data->DRFish->Type) {
        case FishType::SmallFish:
            data->UseNativeScale = true;
            return Show(e, LogicNames::SmallFish, FishGroup, std::move(data));
        case FishType::MidFish:
            data->UseNativeScale = true;
            return Show(e, LogicNames::MidFish, FishGroup, std::move(data));
        case FishType::BossFish:
            // A boss stays where its template puts it, so any position or rotation in the record
            // has no effect on its placement.
            data->UseNativePosition = true;
            data->UseNativeRotation = true;
            data->UseNativeScale = true;
            return Show(e, LogicNames::BossFish, FishGroup, std::move(data));
        default:
            // Scarce fish (type 4) have no logic: nothing is shown, on purpose silently.
            return false;
    }
}

bool EntityExtension::ShowCannonBall(fw::EntityManager& e, std::shared_ptr<CannonBallData> data) {
    return Show(e, LogicNames::CannonBall, BatteryGroup, std::move(data));
}
bool EntityExtension::ShowFishNet(fw::EntityManager& e, std::shared_ptr<FishNetData> data) {
    return Show(e, LogicNames::FishNet, BatteryGroup, std::move(data));
}
bool EntityExtension::ShowLaser(fw::EntityManager& e, std::shared_ptr<LaserData> data) {
    return Show(e, LogicNames::Laser, BatteryGroup, std::move(data));
}
bool EntityExtension::ShowFireCross(fw::EntityManager& e, std::shared_ptr<EntityData> data) {
    return Show(e, LogicNames::FireCross, BatteryGroup, std::move(data));
}
bool EntityExtension::ShowShockNet(fw::EntityManager& e, std::shared_ptr<EntityData> data) {
    return Show(e, LogicNames::ShockNet, FishGroup, std::move(data));
}
bool EntityExtension::ShowTreasure(fw::EntityManager& e, std::shared_ptr<EntityData> data) {
    return Show(e, LogicNames::Treasure, FishGroup, std::move(data));
}
bool EntityExtension::ShowRadiation(fw::EntityManager& e, std::shared_ptr<EntityData> data) {
    return Show(e, LogicNames::Radiation, FishGroup, std::move(data));
}
bool EntityExtension::ShowWaterDrop(fw::EntityManager& e, std::shared_ptr<EntityData> data) {
    return Show(e, LogicNames::WaterDrop, FishGroup, std::move(data));
}
bool EntityExtension::ShowDeadTip(fw::EntityManager& e, std::shared_ptr<DeadTipData> data) {
    return Show(e, LogicNames::DeadTip, TipGroup, std::move(data));
}
bool EntityExtension::ShowBloodReduceTip(fw::EntityManager& e, std::shared_ptr<BloodReduceTipData> data) {
    return Show(e, LogicNames::BloodReduceTip, TipGroup, std::move(data));
}
bool EntityExtension::ShowGroupCombo(fw::EntityManager& e, std::shared_ptr<GroupComboData> data) {
    return Show(e, LogicNames::GroupCombo, TipGroup, std::move(data));
}
bool EntityExtension::ShowDeadDiamondTip(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data) {
    return Show(e, LogicNames::DeadDiamondTip, TipGroup, std::move(data));
}
bool EntityExtension::ShowDeadTipBoss(fw::EntityManager& e, std::shared_ptr<CommonEntityData> data) {
    return Show(e, LogicNames::DeadTipBoss, TipGroup, std::move(data));
}
// Uses the same record kind as ShowDeadTip; only the logic name differs.
bool EntityExtension::ShowDeadTipCombo(fw::EntityManager& e, std::shared_ptr<DeadTipData> data) {
    return Show(e, LogicNames::DeadTipCombo, TipGroup, std::move(data));
}

void EntityExtension::HideEntity(fw::EntityManager& e, const Entity& entity) { e.HideEntity(entity.Id()); }

bool EntityExtension::AttachEntity(fw::EntityManager& e, const Entity& entity, int ownerId,
                                   const std::string& parentTransformPath, const fw::UserData& userData) {
    return e.AttachEntity(entity.Id(), ownerId, parentTransformPath, userData);
}

Entity* EntityExtension::GetGameEntity(fw::EntityManager& e, int entityId) {
    fw::Entity* entity = e.GetEntity(entityId);
    // Null also comes back when the id is live but its logic does not derive from the game's
    // Entity.
    return entity ? dynamic_cast<Entity*>(entity->Logic()) : nullptr;
}

}  // namespace tw::game
