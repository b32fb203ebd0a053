/*
 * Keeps a tree of objects in which a parent owns its children and components, and derives world
 * transforms and UI rects by walking that tree. AwakeTree makes a subtree live, running Awake and
 * then OnEnable; later changes of activity, parent or enabled flag deliver hooks that
 * m_EnabledCalled keeps paired. Each frame UpdateTree and LateUpdateTree walk the active objects.
 * Destroy only marks and queues a subtree, and FlushDestroyed deletes it later. Two global maps
 * turn ids back into pointers without owning anything.
 */
#include "engine/Object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Scratch.h"

namespace tw {

namespace {
// Objects and components draw from this one counter, so the two kinds never share an id. It starts
// at 1 because 0 marks a component that was never attached.
InstanceId g_NextId = 1;
std::unordered_map<InstanceId, GameObject*>& ObjectRegistry() {
    static std::unordered_map<InstanceId, GameObject*> r;
    return r;
}
std::unordered_map<InstanceId, Component*>& ComponentRegistry() {
    static std::unordered_map<InstanceId, Component*> r;
    return r;
}
std::vector<GameObject*>& PendingDestroy() {
    static std::vector<GameObject*> v;
    return v;
}
}  // namespace

// ---- Component ----

Component::~Component() {
    if (m_Id) ComponentRegistry().erase(m_Id);
}

void Component::SetEnabled(bool on) {
    if (m_Enabled == on) return;
    m_Enabled = on;
    // Before Awake only the flag changes; the enable pass that follows Awake reads it.
    if (!m_Owner || !m_Awoken) return;
    bool live = m_Owner->activeInHierarchy();
    // Enabling under an inactive parent calls nothing here; DeliverEnable sends OnEnable once the
    // parent turns active. The flag is set before the hook, so a hook that switches the component
    // again sees the current state.
    if (on && live && !m_EnabledCalled) {
        m_EnabledCalled = true;
        OnEnable();
    } else if (!on && m_EnabledCalled) {
        m_EnabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return m_Enabled && m_Owner && m_Owner->activeInHierarchy(); }

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = m_Owner->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::LocalPosition() const {
    if (!m_Owner->HasRect()) return m_LocalPosition;
    Vec2 p = m_Owner->AnchorReference() + m_Owner->rect().anchoredPosition;
    return {p.x, p.y, m_LocalPosition.z};
}

void Transform::SetLocalPosition(Vec3 p) {
    m_LocalPosition.z = p.z;
    if (!m_Owner->HasRect()) {
        m_LocalPosition = p;
        return;
    }
    // The inverse of LocalPosition: with the anchor reference at (0, 100), a p of (20, 70) stores
    // an anchoredPosition of (20, -30).
    m_Owner->rect().anchoredPosition = p.xy() - m_Owner->AnchorReference();
}

Affine2 Transform::LocalMatrix() const { return Affine2::TRS(LocalPosition().xy(), localRotation, localScale); }

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each parent multiplies from the left, nearest first, so a point passes through its own
    // object's matrix before any ancestor's.
    for (GameObject* p = m_Owner->parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    // The matrix is two-dimensional, so depth is a plain sum along the parent chain, untouched by
    // scale and rotation.
    float z = m_LocalPosition.z;
    for (GameObject* o = m_Owner->parent(); o; o = o->parent()) z += o->transform().m_LocalPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    float z = world.z;
    if (GameObject* p = m_Owner->parent()) {
        // Under an unrotated parent at (100, 0) with scale 2, the world point (140, 0) becomes the
        // local point (20, 0).
        local = p->transform().LocalToWorld().Inverse().Apply(world.xy());
        z -= p->transform().Position().z;
    }
    SetLocalPosition({local.x, local.y, z});
}

float Transform::Rotation() const {
    float r = localRotation;
    for (GameObject* p = m_Owner->parent(); p; p = p->parent()) r += p->transform().localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    float parentRot = 0;
    for (GameObject* p = m_Owner->parent(); p; p = p->parent()) parentRot += p->transform().localRotation;
    // Angles simply add up along the chain: with ancestors totalling 30 degrees, a world angle of
    // 90 stores 60.
    localRotation = worldDegrees - parentRot;
}

Vec2 Transform::LossyScale() const {
    Vec2 s = localScale;
    // A product per axis that ignores rotation.
    for (GameObject* p = m_Owner->parent(); p; p = p->parent()) s = Vec2::Scale(s, p->transform().localScale);
    return s;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Id(g_NextId++), m_Transform(this) {
    ObjectRegistry()[m_Id] = this;
}

GameObject::~GameObject() {
    // Freed before the safe point (its parent was deleted at once): it must not stay queued.
    if (m_Destroyed) {
        auto& pending = PendingDestroy();
        // A child that was only marked along with its ancestor is not in the queue itself; for it
        // this removes nothing.
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    }
    // Disable first, while the children still exist: an OnDisable may still reach into them.
    for (auto& c : m_Components)
        if (c->m_EnabledCalled) {
            c->m_EnabledCalled = false;
            c->OnDisable();
        }
    // Then the children, so every OnDestroy still sees a valid parent chain.
    m_Children.clear();
    for (auto& c : m_Components)
        if (c->m_Awoken) c->OnDestroy();
    // Cleared before the components are freed, so a canvas lookup from a component's destructor
    // cannot return a dead pointer.
    m_Canvas = m_CanvasGroup = nullptr;
    m_Components.clear();
    ObjectRegistry().erase(m_Id);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_Parent)
        if (!o->m_Active || o->m_Destroyed) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (m_Active == on) return;
    // Under an inactive ancestor the effective state does not change, so only the flag is stored;
    // the hooks follow when that ancestor is activated.
    bool parentActive = !m_Parent || m_Parent->activeInHierarchy();
    m_Active = on;
    if (parentActive && !m_Destroyed && m_Live) DeliverEnable(on);
}

void GameObject::DeliverEnable(bool on) {
    // Walks by index because a hook may add components, which can move the vector's storage and
    // would break an iterator.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        // A disabled component was already told by SetEnabled, and one not yet awoken must not see
        // OnEnable before Awake.
        if (!c->m_Awoken || !c->m_Enabled) continue;
        if (on && !c->m_EnabledCalled && m_Active) {
            c->m_EnabledCalled = true;
            c->OnEnable();
        } else if (!on && c->m_EnabledCalled) {
            c->m_EnabledCalled = false;
            c->OnDisable();
        }
        // A hook may have deactivated us again; stop delivering stale state.
        if (on && !activeInHierarchy()) return;
    }
    // Hooks may add or move children, so the walk uses a list taken now and checks each child's
    // parent and state again before entering it.
    Scratch<GameObject*> kids;
    for (auto& ch : m_Children) kids->push_back(ch.get());
    for (GameObject* ch : *kids)
        if (ch->m_Parent == this && ch->m_Active && !ch->m_Destroyed) ch->DeliverEnable(on);
}

Vec2 GameObject::AnchorReference() const {
    if (!m_Parent || !m_Parent->HasRect()) return {};
    Rect pr = m_Parent->LocalRect();
    Vec2 ps{pr.w, pr.h};
    // With a 200 x 100 parent whose pivot is its centre, anchors (0, 1) to (1, 1) and an own pivot
    // of (0.5, 1), a is (0.5, 1). The reference is then (-100, -50) + (100, 100) = (0, 50), the
    // middle of the parent's top edge.
    Vec2 a = m_Rect.anchorMin + Vec2::Scale(m_Rect.anchorMax - m_Rect.anchorMin, m_Rect.pivot);
    return pr.Min() + Vec2::Scale(ps, a);
}

Vec2 GameObject::RectSize() const {
    if (!m_HasRect) return {};
    Vec2 span{};
    if (m_Parent && m_Parent->HasRect()) span = m_Parent->RectSize();
    // Anchors 0 to 1 under a parent 200 wide with a sizeDelta of -20 give 180. When both anchors
    // are equal the span drops out and sizeDelta alone is the size.
    return Vec2::Scale(m_Rect.anchorMax - m_Rect.anchorMin, span) + m_Rect.sizeDelta;
}

void GameObject::SetRectSize(Vec2 size) {
    Vec2 span{};
    if (m_Parent && m_Parent->HasRect()) span = m_Parent->RectSize();
    // Solves RectSize for sizeDelta: a width of 150 stretched over a parent of 200 stores -50. The
    // non-const rect() also sets m_HasRect, so this call turns a plain object into a UI object.
    rect().sizeDelta = size - Vec2::Scale(m_Rect.anchorMax - m_Rect.anchorMin, span);
}

Rect GameObject::LocalRect() const {
    Vec2 s = RectSize();
    // The pivot is the local origin: a 100 x 40 rect with pivot (0.5, 0) starts at (-50, 0).
    return {-m_Rect.pivot.x * s.x, -m_Rect.pivot.y * s.y, s.x, s.y};
}

Rect GameObject::WorldRect() const {
    Rect l = LocalRect();
    Affine2 m = m_Transform.LocalToWorld();
    // All four corners are needed because rotation can make any of them the extreme. The result is
    // the upright box around them: a 100 x 100 square turned by 45 degrees gives about 141 x 141.
    Vec2 p[4] = {m.Apply(l.Min()), m.Apply({l.x + l.w, l.y}), m.Apply(l.Max()), m.Apply({l.x, l.y + l.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

int GameObject::SiblingIndex() const {
    if (!m_Parent) return 0;
    auto& v = m_Parent->m_Children;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    int cur = SiblingIndex();
    auto self = std::move(v[cur]);
    v.erase(v.begin() + cur);
    // The range is checked after the removal, so index counts positions among the other siblings:
    // moving A to 1 in A, B, C gives B, A, C. A negative or too large index means last.
    if (index < 0 || index > static_cast<int>(v.size())) index = static_cast<int>(v.size());
    v.insert(v.begin() + index, std::move(self));
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->m_Parent = this;
    m_Children.push_back(std::move(child));
    // The parent link and the list entry are set first, so Awake and OnEnable already see the
    // child in its place.
    if (m_Live && !raw->m_Live) raw->AwakeTree();
    return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

std::unique_ptr<GameObject> GameObject::Detach() {
    // A root has no parent list to be taken from; its holder keeps ownership and the caller gets
    // null.
    if (!m_Parent) return nullptr;
    bool wasActive = activeInHierarchy();
    auto& v = m_Parent->m_Children;
    std::unique_ptr<GameObject> self;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            v.erase(it);
            break;
        }
    m_Parent = nullptr;
    if (wasActive && m_Live && !activeInHierarchy()) DeliverEnable(false);
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Every live object has an owner; a parentless move would orphan it, so it is refused.
    if (!newParent || newParent == m_Parent || newParent == this || newParent->IsChildOf(this)) return;
    // Read before Detach, since the same local values give other world values once the parent
    // changes.
    Vec3 wp = m_Transform.Position();
    float wr = m_Transform.Rotation();
    Vec2 ws = m_Transform.LossyScale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    if (!self) return;  // a root object: its holder owns it and keeps it
    newParent->m_Children.push_back(std::move(self));
    m_Parent = newParent;
    if (worldPositionStays) {
        m_Transform.SetPosition(wp);
        m_Transform.SetRotation(wr);
        Vec2 ps = newParent->transform().LossyScale();
        // A world scale of 2 under a parent scale of 4 stores 0.5. An axis where the parent's
        // scale is 0 cannot be divided, so it takes the world scale as it is.
        m_Transform.localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
    // An object that was never live wakes up on entering a live tree. AwakeTree delivers OnEnable
    // itself, so the comparison below is skipped.
    if (newParent->m_Live && !m_Live) {
        AwakeTree();
        return;
    }
    bool nowActive = activeInHierarchy();
    if (m_Live && nowActive != wasActive) DeliverEnable(nowActive);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->m_Parent) o = o->m_Parent;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = m_Parent; o; o = o->m_Parent)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    bool more = !path.empty();
    while (more) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // For "A/B" the first round looks up "A" and leaves "B"; the second finds no slash and
        // ends the loop. After "a/" more stays true, so another round runs and meets the empty
        // part. An empty path runs no round and returns this object.
        more = slash != std::string_view::npos;
        path = more ? path.substr(slash + 1) : std::string_view{};
        // "/", "a//b" and "a/" name no object: refusing them keeps a typo from finding the parent.
        if (part.empty()) return nullptr;
        const GameObject* next = nullptr;
        // The first live child with the name wins, and there is no backtracking: a second child of
        // the same name is not tried if the rest of the path fails below the first.
        for (auto& ch : cur->m_Children)
            if (!ch->m_Destroyed && ch->m_Name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (auto& ch : m_Children) {
        // Skipping a child skips its whole subtree, so an active object below an inactive one is
        // not found when includeInactive is false.
        if (ch->m_Destroyed || (!includeInactive && !ch->m_Active)) continue;
        if (ch->m_Name == name) return ch.get();
        if (auto* f = ch->FindDeep(name, includeInactive)) return f;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = m_Name;
    for (const GameObject* o = m_Parent; o; o = o->m_Parent) p = o->m_Name + "/" + p;
    return p;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_Owner = this;
    raw->m_Id = g_NextId++;
    ComponentRegistry()[raw->m_Id] = raw;
    m_Components.push_back(std::move(c));
    // Only the first component of a kind is cached; a second canvas does not replace it.
    if (!m_Canvas && (raw->m_Kinds & Component::kCanvasKind)) m_Canvas = raw;
    if (!m_CanvasGroup && (raw->m_Kinds & Component::kCanvasGroupKind)) m_CanvasGroup = raw;
    if (m_Live) {
        raw->m_Awoken = true;
        raw->Awake();
        // Checked after Awake, which may have disabled the component, deactivated the object, or
        // already caused OnEnable by toggling the flag.
        if (raw->m_Enabled && activeInHierarchy() && !raw->m_EnabledCalled) {
            raw->m_EnabledCalled = true;
            raw->OnEnable();
        }
    }
    return raw;
}

bool GameObject::RemoveComponent(Component* c) {
    for (auto it = m_Components.begin(); it != m_Components.end(); ++it)
        if (it->get() == c) {
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                c->OnDisable();
            }
            if (c->m_Awoken) c->OnDestroy();
            m_Components.erase(it);
            // Must follow the erase, so the cache drops the removed component and moves on to the
            // next of its kind, if there is one.
            RefreshKindCache();
            return true;
        }
    return false;
}

void GameObject::RefreshKindCache() {
    m_Canvas = m_CanvasGroup = nullptr;
    for (auto& c : m_Components) {
        if (!m_Canvas && (c->m_Kinds & Component::kCanvasKind)) m_Canvas = c.get();
        if (!m_CanvasGroup && (c->m_Kinds & Component::kCanvasGroupKind)) m_CanvasGroup = c.get();
    }
}

void GameObject::MakeLive() {
    // Set before the loop, so a component added from an Awake goes live at once in
    // AttachComponent; when the loop reaches it, m_Awoken keeps it from waking twice.
    m_Live = true;
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (!c->m_Awoken) {
            c->m_Awoken = true;
            c->Awake();
        }
    }
    for (auto& ch : m_Children) ch->MakeLive();
}

void GameObject::AwakeTree() {
    // Ignores the active flag: inactive objects get Awake too, and OnEnable only once they become
    // active.
    MakeLive();
    if (activeInHierarchy()) DeliverEnable(true);
}

void GameObject::MarkDestroyed() {
    if (m_Destroyed) return;
    m_Destroyed = true;
    for (auto& ch : m_Children) ch->MarkDestroyed();
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->m_Destroyed) return;
    bool wasActive = obj->activeInHierarchy();
    // Must come before the marking, because DeliverEnable passes over children already marked
    // destroyed and they would miss OnDisable.
    if (wasActive && obj->m_Live) obj->DeliverEnable(false);
    obj->MarkDestroyed();
    // Only the top object is queued; its descendants are marked and get freed with it.
    PendingDestroy().push_back(obj);
}

void GameObject::FlushDestroyed() {
    // Taken out of the shared queue first, so a Destroy called from a hook during the deletions
    // waits for the next flush and does not alter this list.
    auto pending = std::move(PendingDestroy());
    PendingDestroy().clear();
    // Drop entries whose ancestor is pending too: they go with it.
    std::vector<GameObject*> tops;
    for (GameObject* o : pending) {
        bool covered = false;
        // If a panel and its button were both destroyed this frame, only the panel is kept.
        // Deleting it frees the button, and a later Detach on the button would touch freed memory.
        for (GameObject* p = o->m_Parent; p; p = p->m_Parent)
            if (std::find(pending.begin(), pending.end(), p) != pending.end()) {
                covered = true;
                break;
            }
        if (!covered) tops.push_back(o);
    }
    for (GameObject* o : tops) {
        if (o->m_Parent) {
            auto self = o->Detach();  // unique_ptr goes out of scope: deleted
        }
        // Parentless objects belong to their holder, which frees them.
    }
}

GameObject* GameObject::FromId(InstanceId id) {
    auto& r = ObjectRegistry();
    auto it = r.find(id);
    // A marked object resolves to null even before it is freed.
    return it == r.end() || it->second->m_Destroyed ? nullptr : it->second;
}

Component* GameObject::ComponentFromId(InstanceId id) {
    auto& r = ComponentRegistry();
    auto it = r.find(id);
    if (it == r.end()) return nullptr;
    GameObject* o = it->second->gameObject();
    return o && o->m_Destroyed ? nullptr : it->second;
}

namespace {

// The children of an object as they are when its walk reaches them: one added, moved or queued
// for destruction by an update is judged by its parent link, not met half-way. Every level of
// the walk keeps its list on one shared stack, so a frame's walk allocates nothing.
struct ChildrenAsNow {
    static std::vector<GameObject*>& Stack() {
        thread_local std::vector<GameObject*> stack;
        return stack;
    }
    explicit ChildrenAsNow(const std::vector<std::unique_ptr<GameObject>>& children) : begin(Stack().size()) {
        for (auto& ch : children) Stack().push_back(ch.get());
        end = Stack().size();
    }
    // Pops this level's entries but keeps the capacity. Levels must end in reverse order of their
    // start, which nesting them as locals in the recursion ensures.
    ~ChildrenAsNow() { Stack().resize(begin); }
    ChildrenAsNow(const ChildrenAsNow&) = delete;
    ChildrenAsNow& operator=(const ChildrenAsNow&) = delete;
    // By index: deeper levels may grow (and move) the stack meanwhile.
    GameObject* operator[](std::size_t i) const { return Stack()[i]; }
    // Positions in the shared stack, not in the child list: a root with three children holds 0 to
    // 3, and a child with two of its own then uses 3 to 5.
    std::size_t begin;
    std::size_t end = 0;
};

}  // namespace

void GameObject::UpdateTree(float dt) {
    if (!m_Active || m_Destroyed) return;
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        // A component whose WantsUpdate answers false gets no Start from this walk either.
        if (!c->m_Awoken || !c->m_Enabled || !c->WantsUpdate()) continue;
        if (!c->m_Started) {
            c->m_Started = true;
            c->Start();
            if (!c->m_Enabled || !m_Active || m_Destroyed) continue;
        }
        c->Update(dt);
        // An Update that deactivates or destroys its own object ends the walk here, for the
        // remaining components and the children alike.
        if (!m_Active || m_Destroyed) return;
    }
    if (m_Children.empty()) return;  // most objects are leaves
    ChildrenAsNow kids(m_Children);
    for (std::size_t i = kids.begin; i < kids.end; ++i)
        if (GameObject* ch = kids[i]; ch->m_Parent == this) ch->UpdateTree(dt);
}

void GameObject::LateUpdateTree(float dt) {
    if (!m_Active || m_Destroyed) return;
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        // Requiring m_Started keeps LateUpdate from running before Start, for instance on a
        // component added after its object's Update pass; it joins in a later frame.
        if (c->m_Awoken && c->m_Enabled && c->m_Started && c->WantsUpdate()) c->LateUpdate(dt);
        if (!m_Active || m_Destroyed) return;
    }
    if (m_Children.empty()) return;
    ChildrenAsNow kids(m_Children);
    for (std::size_t i = kids.begin; i < kids.end; ++i)
        if (GameObject* ch = kids[i]; ch->m_Parent == this) ch->LateUpdateTree(dt);
}

}  // namespace tw
