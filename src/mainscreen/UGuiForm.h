#pragma once
// The game's base of every form: root canvas and canvas group, fade in on open, fading or
// immediate close, depth ordering of nested canvases, UI sounds.
//
//   class ShopForm : public ResourceBarBase { ... };   // or AnimateCloseFormBase for dialogs
//   void ShopForm::OnOpen(const fw::UserData& d) { ResourceBarBase::OnOpen(d); ... }
//
// Subclasses always call the base hook first: the base open stops every sequence of the form
// (to start the fade), so a subclass starts its own sequences after it.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/Graphic.h"
#include "engine/Sequence.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"

namespace tw {
class Button;
}

namespace tw::game {

class UGuiForm : public fw::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;                   // sorting-order step between forms of one group
    static constexpr float FadeTime = 0.3f;                   // seconds
    static constexpr int UGuiGroupHelperDepthFactor = 10000;  // sorting-order step between groups

    const char* TypeName() const override { return "UGuiForm"; }

    // Closes at once.
    void Close() { Close(true); }
    // Stops every sequence of the form; then closes at once, or fades out over FadeTime first.
    void Close(bool ignoreFade);
    // Plays a UI sound (Constant sound ids: ButtonTap 5, FormOpen 6, FormClose 14).
    std::optional<int> PlaySound(int soundId);
    // Adds a click listener that plays ButtonTap first, then acts; returns the listener id
    // (0 for a null button). Every button of a form is wired through here.
    int AddButtonListener(tw::Button* button, std::function<void()> action);
    // The button's listeners replaced by `action` (with the tap sound): a form that wires its
    // buttons at every opening never doubles a press.
    void ReplaceButtonListener(tw::Button* button, std::function<void()> action);

    tw::Canvas* RootCanvas() const { return m_CachedCanvas; }
    tw::CanvasGroup* RootCanvasGroup() const { return m_CanvasGroup; }
    // OriginalDepth() / SetOriginalDepth() / Depth() come from the framework's base.

    virtual bool FadeIn() const { return true; }
    virtual void LocalizeAllTexts();
    virtual void AndroidBackButtonClicked() {}

    // Framework hooks.
    void OnInit(const fw::UserData& userData) override;
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float dt, float realDt) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

protected:
    // The component T on the child the template's "fields" map binds to member, or nullptr. A
    // member the template leaves unbound, or bound to a child without T, is a template error:
    // logged once per member with the template's name, and the form goes on without that part.
    template <class T>
    T* FieldComponent(const char* member) const {
        GameObject* child = FieldObject(member);
        if (!child) return nullptr;
        T* component = child->GetComponent<T>();
        if (!component) ReportField(member, "is bound to '" + child->name() + "', which has no " + TypeLabel<T>());
        return component;
    }
    GameObject* FieldObject(const char* member) const;
    // The form's template asset, for messages about it (the object's name before it has one).
    std::string TemplateName() const;

    tw::Canvas* m_CachedCanvas = nullptr;
    tw::CanvasGroup* m_CanvasGroup = nullptr;

private:
    template <class T>
    static std::string TypeLabel() {
        return fw::EventPool::Demangle(typeid(T).name());
    }
    void ReportField(const char* member, const std::string& what) const;

    mutable std::set<std::string> m_ReportedFields;

    static tw::Task CloseCo(UGuiForm* form);
};

}  // namespace tw::game
