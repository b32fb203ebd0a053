/*
 * Prepares a form's root object once, then drives its fades, sorting and button sounds through the
 * framework hooks. Initialization caches the canvas and canvas group that the later hooks and
 * fades rely on, adding them when absent. Opening fades the group in, and closing either goes
 * straight to the UI manager or fades out first in a sequence hosted by the form. Template lookups
 * report a missing part once and return null, so callers must accept null fields.
 */
#include "mainscreen/UGuiForm.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Format.h"
#include "engine/Template.h"
#include "engine/Widgets.h"
#include "mainscreen/UIExtension.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/LocalizedTextExtensions.h"
#include "core/SoundExtension.h"

namespace tw::game {

namespace {
// Anchors at the parent's corners with zero offset and zero size difference make the object fill
// its parent at whatever size that has.
void Stretch(GameObject& obj) {
    RectTransform& r = obj.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {0, 0};
}
}  // namespace

GameObject* UGuiForm::FieldObject(const char* member) const {
    auto* fields = gameObject() ? gameObject()->GetComponent<FieldBindings>() : nullptr;
    GameObject* child = fields ? fields->Resolve(member) : nullptr;
    if (!child) {
        // Tells a member absent from the map from one mapped to a child that does not exist, so
        // the warning points to the right mistake.
        const bool listed = fields && fields->fields.count(member);
        ReportField(member, listed ? "names the child '" + fields->fields.at(member) + "', which is not there"
                                   : std::string("is not in the template's \"fields\""));
    }
    return child;
}

void UGuiForm::ReportField(const char* member, const std::string& what) const {
    // The insert fails for a name already in the set, which limits the log to one warning per
    // member for this form object.
    if (!m_ReportedFields.insert(member).second) return;
    Log::Warning(Format("{0}: field '{1}' {2}; {3} goes on without it.", TemplateName(), member, what, TypeName()));
}

std::string UGuiForm::TemplateName() const {
    const fw::UIForm* form = gameObject() ? gameObject()->GetComponent<fw::UIForm>() : nullptr;
    return form ? form->UIFormAssetName() : gameObject() ? gameObject()->name() : TypeName();
}

void UGuiForm::OnInit(const fw::UserData& userData) {
    fw::UIFormLogic::OnInit(userData);
    GameObject* root = gameObject();
    m_CachedCanvas = root->GetComponent<tw::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = root->AddComponent<tw::Canvas>();
    m_CachedCanvas->overrideSorting = true;
    // The template's own order is saved before OnDepthChanged overwrites it, as it is one of the
    // terms there.
    SetOriginalDepth(m_CachedCanvas->sortingOrder);
    m_CanvasGroup = root->GetComponent<tw::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = root->AddComponent<tw::CanvasGroup>();
    Stretch(*root);
    if (!root->GetComponent<CanvasRaycaster>()) root->AddComponent<CanvasRaycaster>();
    LocalizeAllTexts();
}

void UGuiForm::OnOpen(const fw::UserData& userData) {
    fw::UIFormLogic::OnOpen(userData);
    if (FadeIn()) {
        m_CanvasGroup->alpha = 0;
        // A fade still running from before would write the same alpha, so it is stopped before the
        // new one starts.
        StopAllSequences();
        StartSequence(UIExtension::FadeToAlpha(m_CanvasGroup, 1, FadeTime));
    }
}

void UGuiForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    fw::UIFormLogic::OnClose(isShutdown, userData);
}

void UGuiForm::OnUpdate(float dt, float realDt) {
    fw::UIFormLogic::OnUpdate(dt, realDt);
    // Escape stands in for the phone's back key on the desktop.
    if (Engine* e = Engine::Current(); e && e->input().BackHeld()) AndroidBackButtonClicked();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop, because the loop rewrites the root canvas too and later offsets would
    // be measured from the new value.
    const int oldRootOrder = m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0;
    fw::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Nested canvases keep their distance from the root. In group 2 at depth 3 with original depth
    // 0, base is 20300; a child at 105 under a root at 100 moves to 20305.
    const int base = uiGroupDepth * UGuiGroupHelperDepthFactor + depthInUIGroup * DepthFactor + OriginalDepth();
    for (tw::Canvas* c : gameObject()->GetComponentsInChildren<tw::Canvas>(true))
        c->sortingOrder = base + (c->sortingOrder - oldRootOrder);
}

void UGuiForm::LocalizeAllTexts() {
    if (gameObject()) LocalizedTextExtensions::LocalizeAllTexts(*gameObject());
}

void UGuiForm::Close(bool ignoreFade) {
    // A second fading close replaces the first, and its fade goes on from the alpha reached so
    // far.
    StopAllSequences();
    if (ignoreFade) {
        if (GameEntry::UI) UIExtension::CloseUIForm(*GameEntry::UI, this);
        return;
    }
    StartSequence(CloseCo(this));
}

tw::Task UGuiForm::CloseCo(UGuiForm* form) {
    // The form hosts this sequence, so it cannot outlive the form.
    co_await UIExtension::FadeToAlpha(form->m_CanvasGroup, 0, FadeTime);
    if (GameEntry::UI) UIExtension::CloseUIForm(*GameEntry::UI, form);
}

std::optional<int> UGuiForm::PlaySound(int soundId) { return SoundExtension::PlaySound(soundId); }

void UGuiForm::ReplaceButtonListener(tw::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    AddButtonListener(button, std::move(action));
}

int UGuiForm::AddButtonListener(tw::Button* button, std::function<void()> action) {
    if (!button) return 0;
    return button->onClick.AddListener([this, action = std::move(action)] {
        PlaySound(Constant::Sound::ButtonTap);
        // An empty action is allowed: the button then just makes its sound.
        if (action) action();
    });
}

}  // namespace tw::game
