#pragma once
// UI widgets that take pointer input: buttons, toggles, and the rect mask used by scroll lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Graphic.h"

namespace tw {

// Registers "Button", "Toggle", "ToggleGroup", "RectMask", "RecyclingScrollList" and
// "CanvasRaycaster".
void RegisterInputComponents();

// Listeners that can be removed by the id AddListener returned. Invoking is safe against
// listeners that add or remove listeners (a removed one is not called any more; an added one
// waits for the next invoke).
template <class... Args>
class Listeners {
public:
    int AddListener(std::function<void(Args...)> fn) {
        int id = ++m_NextId;
        m_List.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_List, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_List.clear(); }
    std::size_t Count() const { return m_List.size(); }
    void Invoke(Args... args) {
        auto snapshot = m_List;
        for (auto& e : snapshot) {
            bool live = false;
            for (auto& cur : m_List) live = live || cur.id == e.id;
            if (live && *e.fn) (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::vector<Entry> m_List;
    int m_NextId = 0;
};

// Clips its subtree to its own rect: the renderer skips or clips what lies outside, and
// raycasts outside the rect do not reach its children.
class RectMask : public Component, public IHitTestFilter {
public:
    // Clip rect in canvas space (the object's rect, axis-aligned).
    Rect ClipRect() const;
    bool IsRaycastLocationValid(Vec2 canvasPoint) const override;
    const char* TypeName() const override { return "RectMask"; }
};

// Intersection of the clip rects of every enabled RectMask above `obj` (itself included).
// False when no mask applies.
bool ClipRectFor(const GameObject* obj, Rect& out);

// Shared state of pressable widgets: interactable, colour tint of a target graphic, press punch.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressScale = 1.0f;  // scale while pressed; 1 = no punch

    void SetInteractable(bool on);
    // Interactable, enabled, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed && m_Inside; }

    // The graphic that is tinted; by default the Graphic on this object.
    void SetTargetGraphic(Graphic* g);
    Graphic* TargetGraphic() const;
    std::string targetPath;  // authored: child path of the target graphic ("" = this object)

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnEnable() override { RefreshVisual(); }
    void OnDisable() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    const char* TypeName() const override { return "Selectable"; }

protected:
    void RefreshVisual();

private:
    void ApplyTint(Color tint);
    mutable InstanceId m_Target = 0;
    mutable bool m_TargetResolved = false;
    bool m_Pressed = false, m_Inside = false;
    // Tint bookkeeping: the colour the graphic had before we tinted it, and what we wrote.
    Color m_BaseColor{1, 1, 1, 1};
    Color m_Written{1, 1, 1, 1};
    bool m_Tinted = false;
    Vec2 m_BaseScale{1, 1};
    bool m_Punched = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Listeners<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    const char* TypeName() const override { return "Button"; }
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    bool AnyOn() const;
    std::vector<Toggle*> Toggles() const;
    const char* TypeName() const override { return "ToggleGroup"; }

private:
    std::vector<InstanceId> m_Toggles;  // component ids: a destroyed toggle drops out
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Listeners<bool> onValueChanged;
    std::string graphicPath;  // authored: child path of the check graphic
    // Authored: path from the toggle's parent to its ToggleGroup ("." = the parent; "" = none).
    std::string groupPath;

    bool isOn() const { return m_IsOn; }
    // Sets the state; listeners hear it only when it changes and sendCallback is set.
    void SetIsOn(bool on, bool sendCallback = true);
    void SetGraphic(Graphic* g);
    Graphic* CheckGraphic() const;
    void SetGroup(ToggleGroup* g);
    ToggleGroup* Group() const;

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void ShowGraphic();
    bool m_IsOn = false;
    InstanceId m_Graphic = 0;
    InstanceId m_Group = 0;
};

}  // namespace tw
