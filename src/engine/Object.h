#pragma once
// Scene objects: a tree of named objects with transforms and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace tw {

class GameObject;
class Component;
class Canvas;
class CanvasGroup;

using InstanceId = std::uint64_t;

// UI layout: anchors and pivot are fractions of the parent's rect; size is added to the anchored
// span; the anchored position offsets the pivot from its anchor reference point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};
};

class Component {
public:
    virtual ~Component();
    GameObject* gameObject() const { return m_Owner; }
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    InstanceId GetInstanceId() const { return m_Id; }

    // Life cycle, called by the engine. Awake once when added (or after the whole template is
    // built); OnEnable/OnDisable follow the active-and-enabled state; Start before the first update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}
    // Components that never update skip the per-frame walk.
    virtual bool WantsUpdate() const { return false; }
    virtual const char* TypeName() const { return "Component"; }

    // Kinds the raycast and the renderer look up for every object of every frame: checked with a
    // bit instead of a run-time type check.
    bool IsGraphic() const { return (m_Kinds & kGraphicKind) != 0; }

protected:
    enum Kind : std::uint8_t { kGraphicKind = 1, kCanvasKind = 2, kCanvasGroupKind = 4 };
    // Set once by the constructor of the class that is the kind (and so inherited by subclasses).
    void AddKind(Kind k) { m_Kinds = static_cast<std::uint8_t>(m_Kinds | k); }

private:
    friend class GameObject;
    std::uint8_t m_Kinds = 0;
    GameObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // whether OnEnable was the last hook delivered
    InstanceId m_Id = 0;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : m_Owner(owner) {}
    float localRotation = 0;  // degrees, counter-clockwise about the screen axis
    Vec2 localScale{1, 1};

    // Position relative to the parent. For UI objects the x/y part is the pivot's offset from the
    // parent's pivot, derived from the rect (anchors + anchored position); setting it moves the
    // anchored position.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);

    GameObject* gameObject() const { return m_Owner; }
    Transform* parent() const;

    // World space (for UI objects: canvas reference pixels).
    Affine2 LocalToWorld() const;
    Affine2 LocalMatrix() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

private:
    GameObject* m_Owner;
    Vec3 m_LocalPosition{};
};

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(std::string n) { m_Name = std::move(n); }
    InstanceId GetInstanceId() const { return m_Id; }

    // Active state: own flag and the effective state through the parents.
    bool activeSelf() const { return m_Active; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }

    // UI objects carry a rect; its anchored position drives the local position.
    bool HasRect() const { return m_HasRect; }
    RectTransform& rect() {
        m_HasRect = true;
        return m_Rect;
    }
    const RectTransform& rect() const { return m_Rect; }
    // Rect in the object's local space (origin at the pivot); zero-sized for non-UI objects.
    Rect LocalRect() const;
    // Corner points of the rect in world / canvas space.
    Rect WorldRect() const;
    Vec2 RectSize() const;
    void SetRectSize(Vec2 size);  // keeps anchors; adjusts sizeDelta

    // Hierarchy.
    GameObject* parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject* Child(std::size_t i) const { return i < m_Children.size() ? m_Children[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* CreateChild(std::string name);
    // Moves this object under newParent (nullptr: detach and hand ownership back to the caller
    // through the returned pointer). worldPositionStays keeps the world position.
    std::unique_ptr<GameObject> Detach();
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    GameObject* Root();
    bool IsChildOf(const GameObject* ancestor) const;

    // "A/B/C": children by name, depth by slash; inactive children are found too.
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (not this object) for the first object named so.
    GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
    std::string Path() const;  // names from the root, slash separated

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const {
        // Canvas and canvas group are asked for at every object of every walk up a hierarchy:
        // the first of each is kept at hand as components come and go.
        using U = std::remove_const_t<T>;
        if constexpr (std::is_same_v<U, Canvas>) {
            return static_cast<T*>(m_Canvas);
        } else if constexpr (std::is_same_v<U, CanvasGroup>) {
            return static_cast<T*>(m_CanvasGroup);
        } else {
            for (auto& c : m_Components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : m_Children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : m_Children) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    bool RemoveComponent(Component* c);

    // Makes a built subtree live: Awake on every component not yet awoken, then OnEnable where
    // active. Children added under a live object, and components added to one, go live at once.
    void AwakeTree();
    bool IsLive() const { return m_Live; }

    // Destruction is deferred to the end of the frame; the object counts as dead at once.
    static void Destroy(GameObject* obj);
    bool IsDestroyed() const { return m_Destroyed; }

    // A weak reference by id: resolves to nothing once the object is gone.
    static GameObject* FromId(InstanceId id);
    static Component* ComponentFromId(InstanceId id);

    // Called by the engine at the frame's safe point.
    static void FlushDestroyed();

    // Frame walk over the subtree (active objects only); tolerant of changes during the walk.
    void UpdateTree(float dt);
    void LateUpdateTree(float dt);

private:
    friend class Transform;
    void DeliverEnable(bool on);
    void MarkDestroyed();
    void MakeLive();
    Vec2 AnchorReference() const;  // pivot position of a UI object in its parent's space, minus anchoredPosition
    void RefreshKindCache();       // after a component was removed

    std::string m_Name;
    InstanceId m_Id;
    bool m_Active = true;
    bool m_Destroyed = false;
    bool m_HasRect = false;
    bool m_Live = false;
    GameObject* m_Parent = nullptr;
    Transform m_Transform;
    RectTransform m_Rect;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Component* m_Canvas = nullptr;       // the first Canvas among m_Components
    Component* m_CanvasGroup = nullptr;  // the first CanvasGroup among m_Components
};

}  // namespace tw
