#pragma once
// Opening, finding and closing forms by UIFormId through their DRUIForm rows.
//
//   UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string("Tips_NoEmpty"));
//   auto* form = dynamic_cast<GameForm*>(UIExtension::GetUIForm(ui, UIFormId::GameForm));
#include <optional>
#include <string>

#include "engine/Sequence.h"
#include "framework/UIManager.h"
#include "core/UIFormId.h"

namespace tw {
class CanvasGroup;
class IFillable;
}  // namespace tw

namespace tw::game {

class UGuiForm;

class UIExtension {
public:
    UIExtension() = delete;

    // The serial id of the form being opened, or nothing (no row; single instance already
    // open or loading).
    static std::optional<int> OpenUIForm(fw::UIManager& ui, UIFormId id, fw::UserData userData = {});
    static std::optional<int> OpenUIForm(fw::UIManager& ui, int id, fw::UserData userData = {});
    // Empty group name: any group.
    static bool HasUIForm(fw::UIManager& ui, UIFormId id, const std::string& uiGroupName = "");
    static bool HasUIForm(fw::UIManager& ui, int id, const std::string& uiGroupName = "");
    static UGuiForm* GetUIForm(fw::UIManager& ui, UIFormId id, const std::string& uiGroupName = "");
    static UGuiForm* GetUIForm(fw::UIManager& ui, int id, const std::string& uiGroupName = "");
    // Closes the form that owns this logic at once.
    static void CloseUIForm(fw::UIManager& ui, UGuiForm* form);

    // Registers the logics of this folder's own forms (the toast) and puts a UGuiGroupHelper
    // on every UI group added so far. Call once, after the groups are added.
    static void RegisterForms(fw::UIManager& ui);

    // Fades by scaled time; duration <= 0 sets the target at once without waiting a frame.
    // The group is referred to by its object so a destroyed form ends the fade safely.
    static tw::Task FadeToAlpha(tw::CanvasGroup* canvasGroup, float alpha, float duration);
    // The same over a slider-like fill value (an Image's fill amount); its owner must host the
    // sequence, so the sequence stops before the slider goes.
    static tw::Task SmoothValue(tw::IFillable* slider, float value, float duration);
};

}  // namespace tw::game
