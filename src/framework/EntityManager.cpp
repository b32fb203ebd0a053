/*
 * Shows, updates, hides and recycles scene entities, each made of an object, an Entity record and
 * an EntityLogic that receives the hooks. ShowEntity only queues a request; Update drains the
 * queue by priority, and Load takes a pooled instance or builds one, registers it in the id map
 * and runs its hooks. Hiding goes through InternalHide, which unregisters the instance and appends
 * it to its group's pool, where TakePooled or Release later finds it. Hooks may call back into the
 * manager, so loops work on copies and look ids up again. Init must come before groups are added,
 * and groups before shows.
 */
#include "framework/EntityManager.h"

#include <algorithm>
#include <climits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Scratch.h"
#include "engine/StableSort.h"
#include "engine/Template.h"

namespace tw::fw {

// ---- Entity ----

Entity::~Entity() {
    // Destroy clears m_Manager beforehand, so the callback is reached only when the object dies by
    // some other route while the manager still tracks it.
    if (m_Manager) m_Manager->OnEntityDestroyed(this);
}

// ---- EntityLogic ----

void EntityLogic::SetVisible(bool visible) {
    // Load sets m_Available just before OnShow and InternalHide clears it after OnHide, so
    // visibility can be changed inside both hooks but not in the OnInit of a new instance.
    if (!m_Available) {
        Log::Warning(Format("Entity '{0}' is not available.", m_Entity ? m_Entity->Id() : 0));
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

// Override point for how visibility is applied. Load calls it with true on every show, and
// InternalHide calls it with false only if the logic was still visible.
void EntityLogic::InternalSetVisible(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

void EntityLogic::OnInit(const UserData&) {}
void EntityLogic::OnShow(const UserData&) {}
void EntityLogic::OnHide(bool, const UserData&) {}
void EntityLogic::OnAttached(EntityLogic*, GameObject*, const UserData&) {}
void EntityLogic::OnDetached(EntityLogic*, const UserData&) {}
void EntityLogic::OnAttachTo(EntityLogic*, GameObject*, const UserData&) {}
void EntityLogic::OnDetachFrom(EntityLogic*, const UserData&) {}
void EntityLogic::OnUpdate(float, float) {}
void EntityLogic::OnRecycle() {}

// ---- EntityGroup ----

bool EntityGroup::HasEntity(const std::string& assetName) const {
    // Looks at shown entities only; a pooled instance of the same asset does not count.
    for (fw::Entity* e : m_Shown)
        if (e->EntityAssetName() == assetName) return true;
    return false;
}

// ---- EntityManager ----

EntityManager::EntityManager() = default;

// Instances point back at the manager through a raw pointer, so they are taken down before it
// goes.
EntityManager::~EntityManager() { Shutdown(); }

void EntityManager::Init(GameObject* worldRoot, Templates* templates, EventPool* events) {
    // A second Init starts over: groups, instances and queued shows are dropped, while registered
    // logics and the serial counter are kept.
    if (m_Initialized) Shutdown();
    m_WorldRoot = worldRoot;
    m_Templates = templates;
    m_Events = events;
    // Kept as an instance id and looked up at each use, so a root destroyed elsewhere is not
    // reached through a stale pointer.
    if (worldRoot) m_Root = worldRoot->CreateChild("Entities")->GetInstanceId();
    m_Initialized = true;
}

void EntityManager::Shutdown() {
    if (!m_Initialized) return;
    HideAllLoadingEntities();
    // Ids are copied because InternalHide removes entries from m_Shown and takes attached children
    // along. With 2 attached to 1, hiding 1 also hides 2, and the later lookup of 2 returns null
    // and is skipped.
    std::vector<int> ids;
    for (auto& [id, e] : m_Shown) ids.push_back(id);
    for (int id : ids)
        if (fw::Entity* e = GetEntity(id)) InternalHide(e, true, {}, false);
    for (auto& g : m_Groups) {
        // By now the hidden entities have joined the pools, so emptying the pools covers them as
        // well as those hidden earlier.
        auto pool = std::move(g->m_Pool);
        g->m_Pool.clear();
        for (fw::Entity* e : pool) Destroy(e, true);
    }
    if (GameObject* root = GameObject::FromId(m_Root)) {
        if (root->parent()) root->Detach();  // the returned owner frees the tree now
    }
    // Requests hold raw group pointers, which is why the loading requests were cancelled at the
    // top, before the groups are freed here.
    m_Groups.clear();
    m_Shown.clear();
    m_Loading.clear();
    m_Root = 0;
    m_WorldRoot = nullptr;
    m_Initialized = false;
}

bool EntityManager::AddEntityGroup(const std::string& name, float autoReleaseInterval, int capacity, float expireTime,
                                   int priority) {
    if (name.empty()) {
        Log::Warning("Entity group name is invalid.");
        return false;
    }
    if (GetEntityGroup(name)) {
        Log::Warning(Format("Entity group '{0}' is already exist.", name));
        return false;
    }
    GameObject* root = GameObject::FromId(m_Root);
    if (!root) {
        Log::Error(Format("Entity group '{0}' added before the entity manager was initialized.", name));
        return false;
    }
    auto g = std::make_unique<EntityGroup>();
    g->m_Name = name;
    g->SetInstanceAutoReleaseInterval(autoReleaseInterval);
    // A negative capacity is stored as 0, which keeps the cast to an unsigned size in Release
    // valid.
    g->SetInstanceCapacity(capacity);
    g->SetInstanceExpireTime(expireTime);
    g->SetPriority(priority);
    g->m_Root = root->CreateChild(name)->GetInstanceId();
    m_Groups.push_back(std::move(g));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->m_Name == name) return g.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityManager::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (auto& g : m_Groups) out.push_back(g.get());
    return out;
}

void EntityManager::RegisterLogic(const std::string& name, EntityLogicFactory factory) {
    if (name.empty() || !factory) {
        Log::Warning("Entity logic registration is invalid.");
        return;
    }
    // Registering a name again replaces its factory for later shows. Requests already queued carry
    // their own copy, and pooled instances still match by name, whichever factory made them.
    m_Logics[name] = std::move(factory);
}

int EntityManager::GenerateSerialId() {
    // Wraps before the increment could overflow: after 2147483647 the counter goes to 0 and the
    // next id is 1. Nothing checks here whether that id is still in use, but ShowEntity refuses it
    // if so.
    if (m_Serial == INT_MAX) m_Serial = 0;
    return ++m_Serial;
}

bool EntityManager::ShowEntity(int entityId, const std::string& logicName, const std::string& assetName,
                               const std::string& groupName, int priority, UserData userData) {
    auto it = m_Logics.find(logicName);
    if (it == m_Logics.end()) {
        Log::Error(Format("Entity logic '{0}' is not registered; entity '{1}' not shown.", logicName, entityId));
        return false;
    }
    // The factory is copied into the request, so the show no longer depends on the m_Logics entry.
    return ShowEntity(entityId, EntityLogicType{logicName, it->second}, assetName, groupName, priority,
                      std::move(userData));
}

bool EntityManager::ShowEntity(int entityId, EntityLogicType logic, const std::string& assetName,
                               const std::string& groupName, int priority, UserData userData) {
    if (!m_Initialized) {
        Log::Error("Entity manager is not initialized.");
        return false;
    }
    if (assetName.empty()) {
        Log::Error(Format("Entity asset name is invalid; entity '{0}' not shown.", entityId));
        return false;
    }
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group) {
        Log::Error(Format("Entity group '{0}' is not exist; entity '{1}' not shown.", groupName, entityId));
        return false;
    }
    // Covers shown entities, queued requests and those waiting in the running batch. Cancelled
    // requests do not count, so an id hidden while loading can be requested again at once.
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        Log::Error(Format("Entity id '{0}' is already exist.", entityId));
        return false;
    }
    if (!logic.create) {
        Log::Error(Format("Entity logic for entity '{0}' is invalid.", entityId));
        return false;
    }
    Request r;
    r.id = entityId;
    r.logic = std::move(logic);
    r.asset = assetName;
    r.group = group;
    r.priority = priority;
    r.userData = std::move(userData);
    // m_Time advances only in Update, so the reported duration is measured in Update time. A show
    // queued between two Updates and made by the next one, with realDt 0.02, reports 0.02.
    r.requestTime = m_Time;
    m_Loading.push_back(std::move(r));
    return true;
}

bool EntityManager::IsLoadingEntity(int entityId) const {
    for (auto& r : m_Loading)
        if (r.id == entityId && !r.cancelled) return true;
    // While Update is making shows, the remaining requests sit in m_Batch rather than m_Loading,
    // and a hook asking about them must still get true.
    for (auto& r : m_Batch)
        if (r.id == entityId && !r.cancelled) return true;
    return false;
}

std::vector<int> EntityManager::GetAllLoadingEntityIds() const {
    std::vector<int> out;
    for (auto& r : m_Batch)
        if (!r.cancelled) out.push_back(r.id);
    for (auto& r : m_Loading)
        if (!r.cancelled) out.push_back(r.id);
    return out;
}

fw::Entity* EntityManager::GetEntity(int entityId) const {
    auto it = m_Shown.find(entityId);
    return it == m_Shown.end() ? nullptr : it->second;
}

fw::Entity* EntityManager::GetEntity(const std::string& assetName) const {
    // The map is ordered by id, so with several matches the lowest id wins.
    for (auto& [id, e] : m_Shown)
        if (e->m_AssetName == assetName) return e;
    return nullptr;
}

std::vector<fw::Entity*> EntityManager::GetEntities(const std::string& assetName) const {
    std::vector<fw::Entity*> out;
    for (auto& [id, e] : m_Shown)
        if (e->m_AssetName == assetName) out.push_back(e);
    return out;
}

std::vector<fw::Entity*> EntityManager::GetAllLoadedEntities() const {
    std::vector<fw::Entity*> out;
    out.reserve(m_Shown.size());
    for (auto& [id, e] : m_Shown) out.push_back(e);
    return out;
}

// Compares addresses without dereferencing the argument, so it can be asked about an instance that
// has been freed. An instance reused from the pool counts as valid again, under its new id.
bool EntityManager::IsValidEntity(const fw::Entity* entity) const {
    if (!entity) return false;
    for (auto& [id, e] : m_Shown)
        if (e == entity) return true;
    return false;
}

bool EntityManager::HideEntity(int entityId, UserData userData) {
    if (fw::Entity* e = GetEntity(entityId)) {
        InternalHide(e, false, userData, true);
        return true;
    }
    bool cancelled = false;
    for (auto* list : {&m_Loading, &m_Batch})
        for (auto& r : *list)
            if (r.id == entityId && !r.cancelled) {
                // Flagged rather than erased, because Update may be walking m_Batch by index. The
                // entry is skipped when its turn comes, and no event is fired for it.
                r.cancelled = true;
                cancelled = true;
            }
    if (cancelled) return true;
    Log::Warning(Format("Can not find entity '{0}'.", entityId));
    return false;
}

bool EntityManager::HideEntity(fw::Entity* entity, UserData userData) {
    if (!IsValidEntity(entity)) {
        Log::Warning("Entity is invalid.");
        return false;
    }
    InternalHide(entity, false, userData, true);
    return true;
}

void EntityManager::HideAllLoadedEntities(UserData userData) {
    std::vector<int> ids;
    for (auto& [id, e] : m_Shown) ids.push_back(id);
    for (int id : ids)
        if (fw::Entity* e = GetEntity(id)) InternalHide(e, false, userData, true);
}

void EntityManager::HideAllLoadingEntities() {
    // The batch may be in use by Update further up the call stack, so its entries are only marked;
    // the queue itself can be emptied outright.
    for (auto& r : m_Batch) r.cancelled = true;
    m_Loading.clear();
}

// The single path from shown to pooled. The order matters: the entity stays registered through its
// hooks, so lookups by id work in OnHide, and joins the pool only as the last step before the
// event.
void EntityManager::InternalHide(fw::Entity* e, bool isShutdown, const UserData& userData, bool fire) {
    // Stops re-entry: an OnHide that hides its own entity, or a parent being hidden again by its
    // child's hook, returns here instead of running the sequence twice.
    if (e->m_Hiding || !e->m_Shown) return;
    e->m_Hiding = true;
    const int id = e->m_Id;
    // Children go first: they live under the parent's object and must not be pooled inside it.
    std::vector<int> children = e->m_Children;
    for (int childId : children)
        if (fw::Entity* child = GetEntity(childId)) InternalHide(child, isShutdown, userData, fire);
    // Must come before the id leaves m_Shown, since DetachEntity finds the child by id.
    if (e->m_HasParent) DetachEntity(id, userData);

    EntityLogic* logic = e->m_Logic;
    // A hidden entity must not keep acting. Its sequences end before OnHide, while everything
    // their frames refer to still exists, and once more after it for any that OnHide started.
    // (A sequence that hid its own entity is destroyed when it next suspends.)
    logic->StopAllSequences();
    logic->OnHide(isShutdown, userData);
    logic->StopAllSequences();
    logic->m_Available = false;
    if (logic->m_Visible) {
        logic->m_Visible = false;
        logic->InternalSetVisible(false);
    }

    EntityGroup* g = e->m_Group;
    // The map node is kept for Load to reuse, up to kFreeShownNodes of them; beyond that it is
    // freed when the local handle goes out of scope.
    if (auto node = m_Shown.extract(id); node && m_FreeShownNodes.size() < kFreeShownNodes)
        m_FreeShownNodes.push_back(std::move(node));
    auto& shown = g->m_Shown;
    shown.erase(std::remove(shown.begin(), shown.end(), e), shown.end());
    e->m_Shown = false;
    e->m_Hiding = false;
    if (GameObject* root = g->Root(); root && e->gameObject()->parent() != root) e->gameObject()->SetParent(root);
    logic->OnRecycle();
    e->m_LastUseTime = m_Time;
    // Release compares this tick with the current one to hold the instance back until the second
    // Update after the hide.
    e->m_HiddenAtTick = m_Tick;
    // Appending keeps the pool ordered by hide time, oldest first, which Release relies on when
    // trimming to capacity.
    g->m_Pool.push_back(e);

    if (fire && m_Events) {
        auto ev = m_Events->Acquire<HideEntityCompleteEventArgs>();
        // The id and names are written into the event because the record's own fields change when
        // the pool reuses the instance. Children were hidden first, so their events are fired
        // before the parent's.
        ev->EntityId = id;
        ev->EntityAssetName = e->m_AssetName;
        ev->EntityGroupName = g->m_Name;
        ev->UserData = userData;
        m_Events->Fire(this, std::move(ev));
    }
}

bool EntityManager::AttachEntity(int childId, int parentId, const std::string& parentPath, UserData userData) {
    fw::Entity* child = GetEntity(childId);
    if (!child) {
        Log::Warning(Format("Can not find child entity '{0}'.", childId));
        return false;
    }
    fw::Entity* parent = GetEntity(parentId);
    if (!parent) {
        Log::Warning(Format("Can not find parent entity '{0}'.", parentId));
        return false;
    }
    if (childId == parentId) {
        Log::Warning(Format("Can not attach entity '{0}' to itself.", childId));
        return false;
    }
    GameObject* childObj = child->gameObject();
    GameObject* parentObj = parentPath.empty() ? parent->gameObject() : parent->gameObject()->Find(parentPath);
    if (!parentObj) {
        Log::Warning(Format("Can not find path '{0}' in entity '{1}'.", parentPath, parentId));
        return false;
    }
    // Tested on the object tree, so it catches indirect cycles too: with 2 under 1 and 3 under 2,
    // attaching 1 to 3 is refused. The equality test covers a path inside the parent that leads to
    // the child itself.
    if (parentObj == childObj || parentObj->IsChildOf(childObj)) {
        Log::Warning(Format("Can not attach entity '{0}' under its own child '{1}'.", parentId, childId));
        return false;
    }
    // The previous parent is told through OnDetached before the new link is made, so the child is
    // never listed under two parents.
    if (child->m_HasParent) DetachEntity(childId, userData);
    childObj->SetParent(parentObj);
    child->m_HasParent = true;
    child->m_ParentId = parentId;
    parent->m_Children.push_back(childId);
    parent->m_Logic->OnAttached(child->m_Logic, parentObj, userData);
    // OnAttached may have hidden either entity. The child's hook then has nothing valid to report
    // and is skipped, though the call still returns true.
    if (GetEntity(childId) == child && GetEntity(parentId) == parent)
        child->m_Logic->OnAttachTo(parent->m_Logic, parentObj, userData);
    return true;
}

bool EntityManager::DetachEntity(int childId, UserData userData) {
    fw::Entity* child = GetEntity(childId);
    if (!child) {
        Log::Warning(Format("Can not find child entity '{0}'.", childId));
        return false;
    }
    // Not being attached is an ordinary case and gives false without a warning.
    if (!child->m_HasParent) return false;
    fw::Entity* parent = GetEntity(child->m_ParentId);
    // The links are cleared on both sides before the hooks run, so hooks already see the entities
    // as separate.
    child->m_HasParent = false;
    child->m_ParentId = 0;
    if (parent) {
        auto& kids = parent->m_Children;
        kids.erase(std::remove(kids.begin(), kids.end(), childId), kids.end());
    }
    if (GameObject* root = child->m_Group->Root()) child->gameObject()->SetParent(root);
    if (parent) {
        parent->m_Logic->OnDetached(child->m_Logic, userData);
        child->m_Logic->OnDetachFrom(parent->m_Logic, userData);
    }
    return true;
}

void EntityManager::DetachChildEntities(int parentId, UserData userData) {
    fw::Entity* parent = GetEntity(parentId);
    if (!parent) {
        Log::Warning(Format("Can not find parent entity '{0}'.", parentId));
        return;
    }
    // DetachEntity erases from m_Children, so the loop needs its own copy.
    std::vector<int> kids = parent->m_Children;
    for (int k : kids) DetachEntity(k, userData);
}

fw::Entity* EntityManager::GetParentEntity(int childId) const {
    fw::Entity* child = GetEntity(childId);
    return child && child->m_HasParent ? GetEntity(child->m_ParentId) : nullptr;
}

std::vector<fw::Entity*> EntityManager::GetChildEntities(int parentId) const {
    std::vector<fw::Entity*> out;
    if (fw::Entity* parent = GetEntity(parentId))
        for (int k : parent->m_Children)
            if (fw::Entity* c = GetEntity(k)) out.push_back(c);
    return out;
}

// Both names must match, since OnInit ran for one particular logic. The search starts at the
// oldest, so the longest-hidden match is reused first. Objects already marked destroyed are passed
// over.
fw::Entity* EntityManager::TakePooled(EntityGroup& g, const std::string& asset, const std::string& logic) {
    for (auto it = g.m_Pool.begin(); it != g.m_Pool.end(); ++it) {
        fw::Entity* e = *it;
        if (e->m_AssetName == asset && e->m_LogicName == logic && !e->gameObject()->IsDestroyed()) {
            g.m_Pool.erase(it);
            return e;
        }
    }
    return nullptr;
}

void EntityManager::FireFailure(const Request& r, const std::string& error) {
    Log::Error(Format("Show entity '{0}' from '{1}' failed: {2}", r.id, r.asset, error));
    if (!m_Events) return;
    auto ev = m_Events->Acquire<ShowEntityFailureEventArgs>();
    ev->EntityId = r.id;
    ev->EntityAssetName = r.asset;
    ev->EntityGroupName = r.group->m_Name;
    ev->ErrorMessage = error;
    ev->UserData = r.userData;
    m_Events->Fire(this, std::move(ev));
}

// Turns one request into a shown entity. Failures before registration fire the failure event and
// leave nothing behind, as the new object and logic are still held by local unique_ptrs. The
// request is a local of Update, so hooks that queue more shows cannot invalidate it.
void EntityManager::Load(Request& r) {
    EntityGroup& g = *r.group;
    GameObject* groupRoot = g.Root();
    if (!groupRoot) {
        FireFailure(r, "the entity group's root object is gone");
        return;
    }
    bool isNew = false;
    fw::Entity* e = TakePooled(g, r.asset, r.logic.name);
    if (!e) {
        if (!m_Templates) {
            FireFailure(r, "no template service");
            return;
        }
        std::string error;
        std::unique_ptr<GameObject> obj = m_Templates->Instantiate(r.asset, &error);
        if (!obj) {
            FireFailure(r, error.empty() ? "the template could not be built" : error);
            return;
        }
        std::unique_ptr<EntityLogic> logic = r.logic.create();
        if (!logic) {
            FireFailure(r, Format("entity logic '{0}' could not be created", r.logic.name));
            return;
        }
        e = obj->AddComponent<fw::Entity>();
        EntityLogic* raw = logic.get();
        // The object takes ownership of the logic here, and the group root takes the object below;
        // raw and e stay usable as plain pointers.
        obj->AttachComponent(std::move(logic));
        e->m_Logic = raw;
        raw->m_Entity = e;
        // The logic's init sees its object live and active, whatever the template's own flag.
        obj->SetActive(true);
        groupRoot->AddChild(std::move(obj));
        isNew = true;
    }
    // A pooled instance still carries the values of its last showing, so all of these are set
    // again on every show.
    e->m_Manager = this;
    e->m_Group = &g;
    e->m_Id = r.id;
    e->m_Priority = r.priority;
    e->m_AssetName = r.asset;
    e->m_LogicName = r.logic.name;
    e->m_Shown = true;
    e->m_Children.clear();
    e->m_HasParent = false;
    if (auto it = m_Shown.find(r.id); it != m_Shown.end()) {
        it->second = e;
    } else if (!m_FreeShownNodes.empty()) {
        // A node of an entity hidden earlier, so showing allocates nothing.
        auto node = std::move(m_FreeShownNodes.back());
        m_FreeShownNodes.pop_back();
        // A key can only be changed while its node is outside the map.
        node.key() = r.id;
        node.mapped() = e;
        m_Shown.insert(std::move(node));
    } else {
        m_Shown.emplace(r.id, e);
    }
    g.m_Shown.push_back(e);

    EntityLogic* logic = e->m_Logic;
    // Each hook may hide this entity, so the id must still lead to this same instance before going
    // on. An entity hidden from its own OnInit gets OnHide but no OnShow, and no success event.
    auto still = [&] { return GetEntity(r.id) == e; };
    if (isNew) logic->OnInit(r.userData);
    if (!still()) return;
    logic->m_Available = true;
    logic->m_Visible = true;
    logic->InternalSetVisible(true);
    logic->OnShow(r.userData);
    if (!still() || !m_Events) return;
    auto ev = m_Events->Acquire<ShowEntitySuccessEventArgs>();
    ev->Entity = e;
    ev->Duration = static_cast<float>(m_Time - r.requestTime);
    ev->UserData = std::move(r.userData);  // the request ends here
    m_Events->Fire(this, std::move(ev));
}

void EntityManager::Update(float dt, float realDt) {
    if (!m_Initialized) return;
    ++m_Tick;
    m_Time += realDt;

    // Shows requested during this batch wait for the next Update.
    // The batch takes the queue's buffer and hands its own (empty, with its capacity) back.
    m_Batch.swap(m_Loading);
    // Higher priority first, and the stable sort keeps request order among equals: 10, 90a, 90b
    // becomes 90a, 90b, 10.
    StableSort(m_Batch.begin(), m_Batch.end(),
               [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (std::size_t i = 0; i < m_Batch.size(); ++i) {
        if (m_Batch[i].cancelled) continue;
        Request r = std::move(m_Batch[i]);
        // Marks the slot as used up, so IsLoadingEntity and HideEntity stop matching it while Load
        // runs its hooks.
        m_Batch[i].cancelled = true;
        Load(r);
    }
    m_Batch.clear();

    Scratch<EntityGroup*> groups;
    for (auto& g : m_Groups) groups->push_back(g.get());
    StableSort(groups->begin(), groups->end(), [](auto* a, auto* b) { return a->m_Priority > b->m_Priority; });
    // A snapshot, since OnUpdate may show, hide or destroy entities. It is taken after the batch,
    // so entities shown in this Update already get their first OnUpdate.
    Scratch<std::pair<int, fw::Entity*>> live;
    for (EntityGroup* g : *groups)
        for (fw::Entity* e : g->m_Shown) live->emplace_back(e->m_Id, e);
    // The id lookup must come first: it rejects an instance hidden or freed by an earlier OnUpdate
    // before the pointer is dereferenced.
    for (auto& [id, e] : *live)
        if (GetEntity(id) == e && !e->gameObject()->IsDestroyed()) e->m_Logic->OnUpdate(dt, realDt);

    for (EntityGroup* g : *groups) {
        g->m_ReleaseTimer += realDt;
        // Expiry is only looked at when the timer fires, so instances can outlive the expire time.
        // With interval and expire time both 60, one hidden 1 second after a check is 59 old at
        // the next and goes at about 119.
        bool expired = g->m_ReleaseTimer >= g->m_AutoReleaseInterval;
        if (expired) g->m_ReleaseTimer = 0;
        // Capacity is enforced on every Update; the flag only adds the expiry check.
        Release(*g, expired);
    }
}

void EntityManager::Release(EntityGroup& g, bool checkExpiry) {
    // Hidden at tick 10: at tick 11 the test is 11 < 11 and fails, at tick 12 it is 11 < 12 and
    // passes.
    auto eligible = [&](fw::Entity* e) { return e->m_HiddenAtTick + 1 < m_Tick; };
    // Over capacity: the least recently hidden go first.
    std::size_t over = g.m_Pool.size() > static_cast<std::size_t>(g.m_Capacity)
                           ? g.m_Pool.size() - static_cast<std::size_t>(g.m_Capacity)
                           : 0;
    Scratch<fw::Entity*> doomed;
    Scratch<fw::Entity*> kept;
    for (fw::Entity* e : g.m_Pool) {
        bool go = false;
        if (eligible(e)) {
            // With capacity 64 and 67 pooled, the first 3 eligible instances go. Ones hidden too
            // recently are kept without lowering the count, so a pool can stay over capacity for a
            // short while.
            if (over > 0) {
                go = true;
                --over;
            } else if (checkExpiry && m_Time - e->m_LastUseTime >= g.m_ExpireTime) {
                go = true;
            }
        }
        (go ? *doomed : *kept).push_back(e);
    }
    if (doomed->empty()) return;
    // The doomed must leave the pool here, because Destroy cuts the link through which their
    // destructor would have removed them.
    g.m_Pool.assign(kept->begin(), kept->end());
    for (fw::Entity* e : *doomed) Destroy(e, false);
}

void EntityManager::Destroy(fw::Entity* e, bool now) {
    // Cleared first, so that the destructor does not call back into OnEntityDestroyed.
    e->m_Manager = nullptr;
    GameObject* obj = e->gameObject();
    if (now) {
        if (obj->parent()) obj->Detach();  // freed here
    } else {
        GameObject::Destroy(obj);
    }
}

// Runs from the Entity destructor and only repairs bookkeeping: no hook is called and no hide
// event is fired.
void EntityManager::OnEntityDestroyed(fw::Entity* e) {
    // The object went without the manager (destroyed by other code, or its tree was freed).
    if (GetEntity(e->m_Id) == e) m_Shown.erase(e->m_Id);
    for (auto& g : m_Groups) {
        g->m_Shown.erase(std::remove(g->m_Shown.begin(), g->m_Shown.end(), e), g->m_Shown.end());
        g->m_Pool.erase(std::remove(g->m_Pool.begin(), g->m_Pool.end(), e), g->m_Pool.end());
    }
    if (e->m_HasParent)
        if (fw::Entity* parent = GetEntity(e->m_ParentId)) {
            auto& kids = parent->m_Children;
            kids.erase(std::remove(kids.begin(), kids.end(), e->m_Id), kids.end());
        }
    // Surviving children forget the parent, so a later detach or hide does not look for it.
    for (int k : e->m_Children)
        if (fw::Entity* c = GetEntity(k)) {
            c->m_HasParent = false;
            c->m_ParentId = 0;
        }
}

}  // namespace tw::fw
