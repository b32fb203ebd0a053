/*
 * Bridges form ids to the UI manager and supplies the frame-by-frame sequences that fade canvas
 * groups and fill sliders. The enum overloads convert to int and share the integer path through
 * UIForms. Registration adds the toast's logic and equips group roots with depth helpers. The
 * sequences advance by scaled frame time and finish by writing the exact target.
 */
#include "mainscreen/UIExtension.h"

#include <algorithm>

#include "core/UIForms.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "mainscreen/TipMessageForm.h"
#include "mainscreen/UGuiForm.h"
#include "mainscreen/UGuiGroupHelper.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"

namespace tw::game {

namespace {

// Fades and smooth values step by scaled game time, so they stall while the game is paused.
float ScaledFrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

// The clamp stops a long last frame from overshooting: 0.35 s into a 0.3 s fade counts as 1.
float Lerp01(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

std::optional<int> UIExtension::OpenUIForm(fw::UIManager& ui, UIFormId id, fw::UserData userData) {
    return OpenUIForm(ui, static_cast<int>(id), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(fw::UIManager& ui, int id, fw::UserData userData) {
    return UIForms::Open(ui, id, std::move(userData));
}

bool UIExtension::HasUIForm(fw::UIManager& ui, UIFormId id, const std::string& uiGroupName) {
    return HasUIForm(ui, static_cast<int>(id), uiGroupName);
}

bool UIExtension::HasUIForm(fw::UIManager& ui, int id, const std::string& uiGroupName) {
    return UIForms::Find(ui, id, uiGroupName) != nullptr;
}

UGuiForm* UIExtension::GetUIForm(fw::UIManager& ui, UIFormId id, const std::string& uiGroupName) {
    return GetUIForm(ui, static_cast<int>(id), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(fw::UIManager& ui, int id, const std::string& uiGroupName) {
    fw::UIForm* form = UIForms::Find(ui, id, uiGroupName);
    // Null also when the form is found but its logic is not a UGuiForm, so callers check a single
    // result.
    return form ? dynamic_cast<UGuiForm*>(form->Logic()) : nullptr;
}

void UIExtension::CloseUIForm(fw::UIManager& ui, UGuiForm* form) {
    if (form) ui.CloseUIForm(static_cast<fw::UIFormLogic*>(form));
}

void UIExtension::RegisterForms(fw::UIManager& ui) {
    ui.RegisterLogic<TipMessageForm>("TipMessageForm");
    for (fw::UIGroup* group : ui.GetAllUIGroups()) {
        GameObject* root = group->Root();
        // A group that already has a helper is skipped, so its depth is left as it stands.
        if (!root || root->GetComponent<UGuiGroupHelper>()) continue;
        root->AddComponent<UGuiGroupHelper>()->SetDepth(group->Depth());
    }
}

tw::Task UIExtension::FadeToAlpha(tw::CanvasGroup* canvasGroup, float alpha, float duration) {
    if (!canvasGroup || !canvasGroup->gameObject()) co_return;
    // Only the id is carried across waits; the pointer could be freed between two frames.
    const InstanceId owner = canvasGroup->gameObject()->GetInstanceId();
    const float start = canvasGroup->alpha;
    float elapsed = 0;
    while (true) {
        // Looked up afresh after each wait, so the fade ends quietly once the object or its group
        // is gone. Going from 1 to 0 over 0.3 s, a first frame of 0.1 s leaves alpha near 0.67.
        GameObject* obj = GameObject::FromId(owner);
        tw::CanvasGroup* group = obj ? obj->GetComponent<tw::CanvasGroup>() : nullptr;
        if (!group) co_return;
        if (elapsed < duration) {
            elapsed += ScaledFrameTime();
            group->alpha = Lerp01(start, alpha, elapsed / duration);
            co_await tw::EndOfFrame();
        } else {
            group->alpha = alpha;
            co_return;
        }
    }
}

tw::Task UIExtension::SmoothValue(tw::IFillable* slider, float value, float duration) {
    if (!slider) co_return;
    const float start = slider->Fill();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += ScaledFrameTime();
        // The slider is used directly after each wait with no lookup by id, which is why its owner
        // has to host the sequence.
        slider->SetFill(Lerp01(start, value, elapsed / duration));
        co_await tw::EndOfFrame();
    }
    // Reached at once when the duration is zero or less, so the target is set even without a
    // frame.
    slider->SetFill(value);
}

}  // namespace tw::game
