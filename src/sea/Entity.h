#pragma once
// Base of every game entity logic in the sea: takes the shown EntityData and places the object.
#include <memory>

#include "framework/EntityManager.h"
#include "sea/EntityData.h"

namespace tw {
class Animator;
}

namespace tw::game {

class Entity : public fw::EntityLogic {
public:
    // The framework entity's id (the serial id it was shown with).
    int Id() const;
    // The object's frame animator, looked up once at init; may be null.
    Animator* CachedAnimation() const { return m_CachedAnimation; }
    const EntityDataPtr& GetEntityData() const { return m_EntityData; }

    void OnInit(const fw::UserData& userData) override;
    // Takes a std::shared_ptr<EntityData> user data; anything else logs "Entity data is invalid."
    // and leaves the object where the template put it.
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, GameObject* parentObject, const fw::UserData& userData) override;
    void OnDetached(fw::EntityLogic* child, const fw::UserData& userData) override;
    void OnAttachTo(fw::EntityLogic* parent, GameObject* parentObject, const fw::UserData& userData) override;
    void OnDetachFrom(fw::EntityLogic* parent, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    const char* TypeName() const override { return "Entity"; }

    // The data record of the current showing as its own kind, or null.
    template <class T>
    std::shared_ptr<T> DataAs() const {
        return std::dynamic_pointer_cast<T>(m_EntityData);
    }

protected:
    EntityDataPtr m_EntityData;

private:
    Animator* m_CachedAnimation = nullptr;
};

}  // namespace tw::game
