#pragma once
// Forms by UIFormId: the DRUIForm row with that id names the template, the group and whether a
// second copy may open. Every subsystem opens forms this way; the main screen's UIExtension wraps
// these for its own form types.
#include <optional>
#include <string>

#include "core/UIFormId.h"
#include "framework/UIManager.h"

namespace tw::game::UIForms {

// The serial id of the form being opened, or nothing (no row, logged; a single-instance form
// already open or loading).
std::optional<int> Open(fw::UIManager& ui, int id, fw::UserData userData = {});
inline std::optional<int> Open(fw::UIManager& ui, UIFormId id, fw::UserData userData = {}) {
    return Open(ui, static_cast<int>(id), std::move(userData));
}
// The open form of that id; empty group name: in any group.
fw::UIForm* Find(fw::UIManager& ui, int id, const std::string& uiGroupName = "");
inline fw::UIForm* Find(fw::UIManager& ui, UIFormId id, const std::string& uiGroupName = "") {
    return Find(ui, static_cast<int>(id), uiGroupName);
}

}  // namespace tw::game::UIForms
