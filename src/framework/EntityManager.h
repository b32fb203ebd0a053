#pragma once
// Pooled scene entities: shown by serial id from an object template, driven by a logic class.
//
//   entities.AddEntityGroup("Fish", 60, 64, 60, 0);
//   entities.RegisterLogic<SmallFish>("SmallFish");
//   entities.ShowEntity(id, "SmallFish", "Game/Entities/Fish01.json", "Fish", 90, data);
//   ...                      // next Update(): instantiated (or taken from the pool), OnInit once
//                            // per instance, OnShow every time, ShowEntitySuccessEventArgs fired
//   entities.HideEntity(id); // OnHide, sequences stopped, back to the pool, HideEntityComplete
//
// Pooling rules:
// - A hidden instance stays in its group's pool, inactive under the group root, and is reused by
//   the next show of the same template with the same logic class (another logic class on the
//   same template gets its own instance, so OnInit always ran for the logic that drives it).
// - The pool of a group keeps at most `capacity` hidden instances; the least recently hidden go
//   first. Every `autoReleaseInterval` seconds, hidden instances unused for `expireTime` seconds
//   are released. An instance is only released from the second Update after its hide, so an
//   event that names it (queued for the next event delivery) never points at a freed entity.
// - Released instances are destroyed with GameObject::Destroy (gone at the frame's safe point).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "framework/EventPool.h"
#include "framework/Events.h"

namespace tw {
class Templates;
}

namespace tw::fw {

class EntityManager;
class EntityGroup;
class EntityLogic;

// The framework's record of one entity instance, a component on the instance's root object. Its
// id, asset and group are those of the current showing; they change when the pool reuses it.
class Entity final : public Component {
public:
    ~Entity() override;
    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    EntityGroup* Group() const { return m_Group; }
    const std::string& LogicName() const { return m_LogicName; }
    int Priority() const { return m_Priority; }
    EntityLogic* Logic() const { return m_Logic; }
    GameObject* Handle() const { return gameObject(); }
    const char* TypeName() const override { return "Entity"; }

private:
    friend class EntityManager;
    EntityManager* m_Manager = nullptr;
    EntityGroup* m_Group = nullptr;
    EntityLogic* m_Logic = nullptr;
    int m_Id = 0;
    int m_Priority = 0;
    std::string m_AssetName;
    std::string m_LogicName;
    bool m_Shown = false;
    bool m_Hiding = false;
    int m_ParentId = 0;
    bool m_HasParent = false;
    std::vector<int> m_Children;
    double m_LastUseTime = 0;
    std::uint64_t m_HiddenAtTick = 0;
};

// Base of every entity logic. The manager calls the hooks; the bases are empty, so overriding
// classes need not call them. A derived class that is itself named `Entity` reaches the
// framework record as EntityLogic::Entity().
class EntityLogic : public Component, public SequenceHost {
public:
    fw::Entity& Entity() const { return *m_Entity; }
    GameObject* CachedObject() const { return gameObject(); }
    // Between the start of OnShow and the end of OnHide.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Shows or hides the object without hiding the entity.
    void SetVisible(bool visible);
    const char* TypeName() const override { return "EntityLogic"; }

    virtual void OnInit(const UserData& userData);
    virtual void OnShow(const UserData& userData);
    // The manager stops every sequence of the logic just before OnHide and again right after it
    // (the hide path in EntityManager::InternalHide), so nothing of the entity runs once hidden.
    virtual void OnHide(bool isShutdown, const UserData& userData);
    virtual void OnAttached(EntityLogic* child, GameObject* parentObject, const UserData& userData);
    virtual void OnDetached(EntityLogic* child, const UserData& userData);
    virtual void OnAttachTo(EntityLogic* parent, GameObject* parentObject, const UserData& userData);
    virtual void OnDetachFrom(EntityLogic* parent, const UserData& userData);
    virtual void OnUpdate(float dt, float realDt);
    // Called after OnHide, once the instance is back in the pool: drop references to others.
    virtual void OnRecycle();

protected:
    virtual void InternalSetVisible(bool visible);

private:
    friend class EntityManager;
    fw::Entity* m_Entity = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

using EntityLogicFactory = std::function<std::unique_ptr<EntityLogic>()>;

// A logic class by name, with the factory that makes it.
struct EntityLogicType {
    std::string name;
    EntityLogicFactory create;
};

class EntityGroup {
public:
    const std::string& Name() const { return m_Name; }
    float InstanceAutoReleaseInterval() const { return m_AutoReleaseInterval; }
    int InstanceCapacity() const { return m_Capacity; }
    float InstanceExpireTime() const { return m_ExpireTime; }
    // Groups of higher priority get their OnUpdate calls first.
    int Priority() const { return m_Priority; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_AutoReleaseInterval = seconds; }
    void SetInstanceCapacity(int capacity) { m_Capacity = capacity < 0 ? 0 : capacity; }
    void SetInstanceExpireTime(float seconds) { m_ExpireTime = seconds; }
    void SetPriority(int priority) { m_Priority = priority; }

    // Shown entities of the group, in showing order.
    int EntityCount() const { return static_cast<int>(m_Shown.size()); }
    std::vector<fw::Entity*> GetAllEntities() const { return m_Shown; }
    bool HasEntity(const std::string& assetName) const;
    // Hidden instances waiting for reuse.
    int PooledCount() const { return static_cast<int>(m_Pool.size()); }
    GameObject* Root() const { return GameObject::FromId(m_Root); }

private:
    friend class EntityManager;
    std::string m_Name;
    float m_AutoReleaseInterval = 60;
    int m_Capacity = 16;
    float m_ExpireTime = 60;
    int m_Priority = 0;
    InstanceId m_Root = 0;
    double m_ReleaseTimer = 0;
    std::vector<fw::Entity*> m_Shown;
    std::vector<fw::Entity*> m_Pool;  // least recently hidden first
};

class EntityManager {
public:
    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // worldRoot receives an "Entities" object holding one root per group. events may be nullptr
    // (nothing is fired).
    void Init(GameObject* worldRoot, Templates* templates, EventPool* events);
    // Hides every entity (isShutdown true, no events) and destroys every instance.
    void Shutdown();

    // Groups come from configuration; false (with a warning) for an empty or taken name.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int priority);
    bool HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(const std::string& name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;

    void RegisterLogic(const std::string& name, EntityLogicFactory factory);
    template <class T>
    void RegisterLogic(const std::string& name) {
        RegisterLogic(name, [] { return std::unique_ptr<EntityLogic>(new T()); });
    }
    bool HasLogic(const std::string& name) const { return m_Logics.count(name) > 0; }

    // 1, 2, 3, ... for the life of the manager; never 0.
    int GenerateSerialId();

    // Queues a show, done by the next Update(). False (logged as an error, nothing queued, no
    // event) for an id that is shown or loading, an unknown group, an empty asset name or an
    // unknown logic name. A template that cannot be built fires ShowEntityFailureEventArgs with
    // the template's error message.
    bool ShowEntity(int entityId, const std::string& logicName, const std::string& assetName,
                    const std::string& groupName, int priority, UserData userData = {});
    bool ShowEntity(int entityId, EntityLogicType logic, const std::string& assetName, const std::string& groupName,
                    int priority, UserData userData = {});
    template <class T>
    bool ShowEntity(int entityId, const std::string& assetName, const std::string& groupName, int priority,
                    UserData userData = {}) {
        return ShowEntity(entityId,
                          EntityLogicType{typeid(T).name(), [] { return std::unique_ptr<EntityLogic>(new T()); }},
                          assetName, groupName, priority, std::move(userData));
    }

    // Hides a shown entity (its attached children first) or cancels a loading one. False with a
    // warning for an unknown id.
    bool HideEntity(int entityId, UserData userData = {});
    bool HideEntity(fw::Entity* entity, UserData userData = {});
    void HideAllLoadedEntities(UserData userData = {});
    void HideAllLoadingEntities();

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(const std::string& assetName) const { return GetEntity(assetName) != nullptr; }
    bool IsLoadingEntity(int entityId) const;
    // A shown entity, or nullptr.
    fw::Entity* GetEntity(int entityId) const;
    fw::Entity* GetEntity(const std::string& assetName) const;
    std::vector<fw::Entity*> GetEntities(const std::string& assetName) const;
    std::vector<fw::Entity*> GetAllLoadedEntities() const;
    std::vector<int> GetAllLoadingEntityIds() const;
    int EntityCount() const { return static_cast<int>(m_Shown.size()); }
    // Whether the pointer names an instance that is shown right now.
    bool IsValidEntity(const fw::Entity* entity) const;

    // Puts the child's object under the parent's object (or the child at parentPath inside it).
    // OnAttachTo on the child, OnAttached on the parent. A child attached elsewhere is detached
    // first. False with a warning when either is not shown, for a path that names nothing, or
    // when the parent sits inside the child.
    bool AttachEntity(int childId, int parentId, const std::string& parentPath = "", UserData userData = {});
    // Back under its group root; OnDetachFrom on the child, OnDetached on the parent.
    bool DetachEntity(int childId, UserData userData = {});
    void DetachChildEntities(int parentId, UserData userData = {});
    fw::Entity* GetParentEntity(int childId) const;
    std::vector<fw::Entity*> GetChildEntities(int parentId) const;

    // Shows queued entities, calls OnUpdate on shown ones, releases expired pooled instances.
    void Update(float dt, float realDt);

private:
    struct Request {
        int id = 0;
        EntityLogicType logic;
        std::string asset;
        EntityGroup* group = nullptr;
        int priority = 0;
        UserData userData;
        double requestTime = 0;
        bool cancelled = false;
    };
    friend class fw::Entity;
    void OnEntityDestroyed(fw::Entity* e);
    void Load(Request& r);
    fw::Entity* TakePooled(EntityGroup& g, const std::string& asset, const std::string& logic);
    void InternalHide(fw::Entity* e, bool isShutdown, const UserData& userData, bool fire);
    void Release(EntityGroup& g, bool expiredOnly);
    void Destroy(fw::Entity* e, bool now);
    void FireFailure(const Request& r, const std::string& error);

    GameObject* m_WorldRoot = nullptr;
    InstanceId m_Root = 0;
    Templates* m_Templates = nullptr;
    EventPool* m_Events = nullptr;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::map<std::string, EntityLogicFactory> m_Logics;
    std::map<int, fw::Entity*> m_Shown;
    static constexpr std::size_t kFreeShownNodes = 256;
    std::vector<std::map<int, fw::Entity*>::node_type> m_FreeShownNodes;
    std::vector<Request> m_Loading;
    std::vector<Request> m_Batch;  // the shows being made by the running Update
    int m_Serial = 0;
    double m_Time = 0;
    std::uint64_t m_Tick = 0;
    bool m_Initialized = false;
};

}  // namespace tw::fw
