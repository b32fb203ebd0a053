/*
 * Turns the record carried by a show call into a named, placed scene object, and keeps that record
 * for subclasses to read through DataAs. The record is set in OnShow, so an override has to call
 * this OnShow before it reads any data. The remaining framework callbacks only forward to
 * fw::EntityLogic.
 */
#include "sea/Entity.h"

#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game {

int Entity::Id() const { return EntityLogic::Entity().Id(); }

void Entity::OnInit(const fw::UserData& userData) {
    fw::EntityLogic::OnInit(userData);
    m_CachedAnimation = CachedObject() ? CachedObject()->GetComponent<Animator>() : nullptr;
}

void Entity::OnShow(const fw::UserData& userData) {
    fw::EntityLogic::OnShow(userData);
    const EntityDataPtr* data = userData.As<EntityDataPtr>();
    // Missing or foreign user data clears the pointer, so a reused object does not keep the record
    // of its previous showing.
    m_EntityData = data ? *data : nullptr;
    if (!m_EntityData) {
        Log::Error("Entity data is invalid.");
        return;
    }
    GameObject* obj = CachedObject();
    obj->SetName(Format("[Entity {0}]", Id()));
    Transform& t = obj->transform();
    // Each flag guards one part alone: with only UseNativeScale set, position and rotation still
    // come from the record.
    if (!m_EntityData->UseNativePosition) t.SetLocalPosition(m_EntityData->Position());
    if (!m_EntityData->UseNativeRotation) t.localRotation = m_EntityData->Rotation();
    if (!m_EntityData->UseNativeScale) t.localScale = {1, 1};
}

void Entity::OnHide(bool isShutdown, const fw::UserData& userData) { fw::EntityLogic::OnHide(isShutdown, userData); }

void Entity::OnAttached(fw::EntityLogic* child, GameObject* parentObject, const fw::UserData& userData) {
    fw::EntityLogic::OnAttached(child, parentObject, userData);
}

void Entity::OnDetached(fw::EntityLogic* child, const fw::UserData& userData) {
    fw::EntityLogic::OnDetached(child, userData);
}

void Entity::OnAttachTo(fw::EntityLogic* parent, GameObject* parentObject, const fw::UserData& userData) {
    fw::EntityLogic::OnAttachTo(parent, parentObject, userData);
}

void Entity::OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& userData) {
    fw::EntityLogic::OnDetachFrom(parent, userData);
}

void Entity::OnUpdate(float dt, float realDt) { fw::EntityLogic::OnUpdate(dt, realDt); }

}  // namespace tw::game
