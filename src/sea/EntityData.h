#pragma once
// What an entity is told when it is shown: its serial id, its type id (the entity table row) and
// where it goes, plus a record per kind. Records travel to the entity manager as
// std::shared_ptr<EntityData> user data (EntityExtension wraps them), so a logic reads its own
// kind with std::dynamic_pointer_cast.
#include <any>
#include <memory>

#include "core/BigInteger.h"
#include "core/Pair.h"
#include "engine/Math.h"

namespace tw::game {

class DRFish;

class EntityData {
public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    virtual ~EntityData() = default;

    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }

    Vec3 Position() const { return m_Position; }
    void SetPosition(Vec3 p) { m_Position = p; }
    // Degrees about the screen axis (the 2D scene's only rotation).
    float Rotation() const { return m_Rotation; }
    void SetRotation(float degrees) { m_Rotation = degrees; }
    // Carried for completeness: a shown entity always gets scale (1, 1) unless UseNativeScale.
    Vec3 Scale() const { return m_Scale; }
    void SetScale(Vec3 s) { m_Scale = s; }

    // Keep the template's own placement for each flag that is set.
    bool UseNativePosition = false;
    bool UseNativeRotation = false;
    bool UseNativeScale = false;

private:
    int m_Id;
    int m_TypeId;
    Vec3 m_Position{0, 0, 0};
    float m_Rotation = 0;
    Vec3 m_Scale{1, 1, 1};
};

using EntityDataPtr = std::shared_ptr<EntityData>;

class GameBackgroundData : public EntityData {
public:
    using EntityData::EntityData;
};

class CommonEntityData : public EntityData {
public:
    using EntityData::EntityData;
    // int diamonds for DeadDiamondTip, BigInteger coins for DeadTipBoss; empty otherwise.
    std::any CommonData;
};

class FishData : public EntityData {
public:
    FishData(int entityId, int typeId, const game::DRFish* drFish) : EntityData(entityId, typeId), DRFish(drFish) {}
    // Swim start and end.
    Pair<Vec3, Vec3> TwoPoint;
    // The fish table row; rows live as long as the data-table service.
    const game::DRFish* DRFish = nullptr;
};

class CannonBallData : public EntityData {
public:
    using EntityData::EntityData;
    // Launch point, aim end point.
    Pair<Vec3, Vec3> Path;
    // The firing cannon's level (its cannon row id).
    int Level = 0;
};

class FishNetData : public EntityData {
public:
    using EntityData::EntityData;
    BigInteger Damage;
    // Net range upgrade level.
    int Level = 0;
};

class DeadTipData : public EntityData {
public:
    using EntityData::EntityData;
    BigInteger Price;
};

class BloodReduceTipData : public EntityData {
public:
    using EntityData::EntityData;
    BigInteger Blood;
    // Unset (zero) for an ordinary hit.
    BigInteger Critical;
};

class GroupComboData : public EntityData {
public:
    using EntityData::EntityData;
    BigInteger PricePerFish;
};

class LaserData : public EntityData {
public:
    using EntityData::EntityData;
    Vec3 TargetPoint{};
    // Instance id of the firing cannon component.
    int CannonId = 0;
};

}  // namespace tw::game
