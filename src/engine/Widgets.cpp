/*
 * Turns pointer events into widget state and looks. Handlers set the press flags on Selectable,
 * and RefreshVisual derives the tint and the press scale from them, again on each Update. A toggle
 * changes through SetIsOn, which shows the check graphic, then tells its group, then its
 * listeners; the group switches the others off by the same call. Widgets hold each other by
 * instance id and look the component up at each use. The template factories store child paths as
 * text, which are looked up later, in Awake or on first use.
 */
#include "engine/Widgets.h"

#include <algorithm>

#include "engine/ScrollList.h"
#include "engine/Template.h"

namespace tw {

// ---- RectMask ----

Rect RectMask::ClipRect() const { return gameObject() ? gameObject()->WorldRect() : Rect{}; }

bool RectMask::IsRaycastLocationValid(Vec2 p) const { return ClipRect().Contains(p); }

bool ClipRectFor(const GameObject* obj, Rect& out) {
    // While this is false, out has not been written, so a caller must not read out when the result
    // is false.
    bool any = false;
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* m = o->GetComponent<RectMask>();
        if (!m || !m->enabled()) continue;
        Rect r = m->ClipRect();
        if (!any) {
            out = r;
            any = true;
            continue;
        }
        // Overlap of two rects given as corner plus size: {0,0,100,100} with {50,20,100,40} gives
        // corners (50,20) and (100,60), so {50,20,50,40}. Rects that do not meet would give a
        // negative size; it is held at 0, and the function still returns true, meaning that
        // nothing is visible rather than that no mask applies.
        float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
        float x1 = std::min(out.x + out.w, r.x + r.w), y1 = std::min(out.y + out.h, r.y + r.h);
        out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

// ---- Selectable ----

void Selectable::SetInteractable(bool on) {
    interactable = on;
    RefreshVisual();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsInteractable(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // Gives the old graphic its own colour back before letting go of it, unless its colour is no
    // longer the one we wrote: then someone else has set it and it stays.
    if (m_Tinted)
        if (Graphic* old = TargetGraphic(); old && old->color == m_Written) old->color = m_BaseColor;
    m_Tinted = false;
    m_Target = g ? g->GetInstanceId() : 0;
    // Set for null as well, so that clearing the target does not fall back to targetPath on the
    // next lookup.
    m_TargetResolved = true;
    RefreshVisual();
}

Graphic* Selectable::TargetGraphic() const {
    // Resolved on first use: authored paths name children that exist only once the tree is built.
    if (!m_TargetResolved && gameObject()) {
        GameObject* o = gameObject();
        if (!targetPath.empty()) o = o->Find(targetPath);
        Graphic* g = o ? o->GetComponent<Graphic>() : nullptr;
        m_Target = g ? g->GetInstanceId() : 0;
        m_TargetResolved = g != nullptr;  // a graphic added later is still found
    }
    return m_Target ? dynamic_cast<Graphic*>(GameObject::ComponentFromId(m_Target)) : nullptr;
}

// The tint is always computed from the untinted base, since this runs every frame. With a base red
// of 0.5 and a tint of 0.78 the graphic gets 0.39; on the next call it still equals m_Written, so
// the base stays 0.5 and the result 0.39, where tinting the current colour would darken it to
// about 0.30.
void Selectable::ApplyTint(Color tint) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    bool normal = tint == Color{1, 1, 1, 1};
    if (m_Tinted && g->color != m_Written) {
        // Someone recoloured the graphic while it was tinted: theirs is the new base.
        m_BaseColor = g->color;
    } else if (!m_Tinted) {
        m_BaseColor = g->color;
    }
    // White means no tint: the graphic gets its base back and is then left alone, so other code
    // can colour it freely. After a recolouring the base is already the new colour, and writing it
    // changes nothing.
    if (normal) {
        if (m_Tinted) g->color = m_BaseColor;
        m_Tinted = false;
        return;
    }
    m_Written = m_BaseColor * tint;
    g->color = m_Written;
    m_Tinted = true;
}

void Selectable::RefreshVisual() {
    if (!gameObject()) return;
    bool usable = IsInteractable();
    if (transition == Transition::ColorTint) {
        Color tint = !usable ? disabledColor : IsPressed() ? pressedColor : normalColor;
        ApplyTint(tint);
    }
    // m_Punched makes the scale change once per press. The base scale is taken at the moment of
    // pressing, so a pressScale of 0.9 stays 0.9 however many frames the press lasts, and does not
    // become 0.81 on the second.
    bool punch = usable && IsPressed() && pressScale != 1.0f;
    Transform& t = gameObject()->transform();
    if (punch && !m_Punched) {
        m_BaseScale = t.localScale;
        t.localScale = m_BaseScale * pressScale;
        m_Punched = true;
    } else if (!punch && m_Punched) {
        t.localScale = m_BaseScale;
        m_Punched = false;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    // A press counts as inside even if no enter event came before it; otherwise IsPressed would
    // stay false.
    m_Inside = true;
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable, unlike the press: a widget switched off while held must still
    // be released.
    m_Pressed = false;
    RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_Inside = true;
    RefreshVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // m_Pressed is kept, so moving back in while still holding shows the pressed look again.
    m_Inside = false;
    RefreshVisual();
}

// Restores scale and colour directly instead of calling RefreshVisual, which may apply
// disabledColor. Clearing m_Pressed keeps an interrupted press from showing when the widget is
// enabled again.
void Selectable::OnDisable() {
    m_Pressed = false;
    if (m_Punched && gameObject()) {
        gameObject()->transform().localScale = m_BaseScale;
        m_Punched = false;
    }
    if (m_Tinted)
        if (Graphic* g = TargetGraphic(); g && g->color == m_Written) g->color = m_BaseColor;
    m_Tinted = false;
}

void Selectable::Update(float) {
    // Interactable flags (ours and the groups above) are plain fields: follow them each frame.
    RefreshVisual();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle* t) {
    InstanceId id = t->GetInstanceId();
    if (std::find(m_Toggles.begin(), m_Toggles.end(), id) == m_Toggles.end()) m_Toggles.push_back(id);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(m_Toggles, t->GetInstanceId()); }

// Returns a fresh list, so listeners that join or leave the group while NotifyOn runs do not
// disturb its loop.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (InstanceId id : m_Toggles)
        if (auto* t = dynamic_cast<Toggle*>(GameObject::ComponentFromId(id))) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return true;
    return false;
}

// Switching a toggle off never calls NotifyOn, so this does not recurse. The others send their
// callbacks even when the toggle that went on was set silently.
void ToggleGroup::NotifyOn(Toggle* on) {
    for (Toggle* t : Toggles())
        if (t != on && t->isOn()) t->SetIsOn(false);
}

// ---- Toggle ----

void Toggle::Awake() {
    // A graphic or group already set in code wins over the authored path.
    if (!graphicPath.empty() && !m_Graphic)
        if (GameObject* o = gameObject()->Find(graphicPath))
            if (auto* g = o->GetComponent<Graphic>()) m_Graphic = g->GetInstanceId();
    if (!groupPath.empty() && !m_Group && gameObject()->parent())
        if (GameObject* o = gameObject()->parent()->Find(groupPath == "." ? "" : groupPath))
            if (auto* g = o->GetComponent<ToggleGroup>()) SetGroup(g);
    // A toggle that starts off has never passed the change check in SetIsOn, so its check graphic
    // is first hidden here.
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = Group()) g->Unregister(this);
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = g ? g->GetInstanceId() : 0;
    ShowGraphic();
}

Graphic* Toggle::CheckGraphic() const {
    return m_Graphic ? dynamic_cast<Graphic*>(GameObject::ComponentFromId(m_Graphic)) : nullptr;
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so a toggle is listed in one group at a time; null just leaves.
    if (ToggleGroup* old = Group()) old->Unregister(this);
    m_Group = g ? g->GetInstanceId() : 0;
    if (g) {
        g->Register(this);
        if (m_IsOn) g->NotifyOn(this);
    }
}

ToggleGroup* Toggle::Group() const {
    return m_Group ? dynamic_cast<ToggleGroup*>(GameObject::ComponentFromId(m_Group)) : nullptr;
}

void Toggle::ShowGraphic() {
    if (Graphic* g = CheckGraphic()) g->SetEnabled(m_IsOn);
}

void Toggle::SetIsOn(bool on, bool sendCallback) {
    if (m_IsOn == on) return;
    m_IsOn = on;
    ShowGraphic();
    // With A on and B clicked, B is already on when A is switched off; A's listeners hear false
    // before B's hear true.
    if (on)
        if (ToggleGroup* g = Group()) g->NotifyOn(this);
    if (sendCallback) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = Group();
    // In a group that must keep one on, the one that is on stays on.
    if (m_IsOn && g && !g->allowSwitchOff) return;
    SetIsOn(!m_IsOn);
}

// ---- template factories ----

namespace {

void ReadSelectable(Selectable& s, const Json& p, TemplateContext& ctx) {
    s.interactable = ctx.Bool(p, "interactable", s.interactable);
    std::string tr = ctx.String(p, "transition", "ColorTint");
    if (tr == "None") s.transition = Selectable::Transition::None;
    else if (tr == "ColorTint") s.transition = Selectable::Transition::ColorTint;
    else ctx.Error("unknown transition '" + tr + "' (expected \"ColorTint\" or \"None\")", "transition");
    s.normalColor = ctx.ColorOf(p, "normalColor", s.normalColor);
    s.pressedColor = ctx.ColorOf(p, "pressedColor", s.pressedColor);
    s.disabledColor = ctx.ColorOf(p, "disabledColor", s.disabledColor);
    s.pressScale = ctx.Float(p, "pressScale", s.pressScale);
    s.targetPath = ctx.String(p, "target", "");
}

}  // namespace

void RegisterInputComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register("Button", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* b = owner.AddComponent<Button>();
        ReadSelectable(*b, p, ctx);
        return b;
    });
    reg.Register("Toggle", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* t = owner.AddComponent<Toggle>();
        ReadSelectable(*t, p, ctx);
        // Neither group nor graphic is known yet, so this just stores the flag. Awake reads the
        // two paths below, so they must be filled in before it runs.
        t->SetIsOn(ctx.Bool(p, "isOn", false), false);
        t->graphicPath = ctx.String(p, "graphic", "");
        t->groupPath = ctx.String(p, "group", "");
        return t;
    });
    reg.Register("ToggleGroup", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* g = owner.AddComponent<ToggleGroup>();
        // Without the key, a click cannot switch off the toggle that is on; SetIsOn(false) from
        // code still can.
        g->allowSwitchOff = ctx.Bool(p, "allowSwitchOff", false);
        return g;
    });
    reg.Register("CanvasRaycaster", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<CanvasRaycaster>();
    });
    reg.Register("RectMask", [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
        return owner.AddComponent<RectMask>();
    });
    reg.Register("RecyclingScrollList", [](GameObject& owner, const Json& p, TemplateContext& ctx) -> Component* {
        auto* l = owner.AddComponent<RecyclingScrollList>();
        ReadScrollList(*l, p, ctx);
        return l;
    });
}

}  // namespace tw
