/*
 * Opens and finds UI forms by numeric id. The table row gives an asset name, the asset path is
 * built from it, and the UI manager is asked by that path, so Open and Find must build the path in
 * the same way to mean the same form.
 */
#include "core/UIForms.h"

#include <string>
#include <utility>
#include <vector>

#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game::UIForms {

namespace {
// Null both for a missing table and for a missing row, so callers need one check.
const DRUIForm* FormRow(int id) {
    const auto* table = DataTableExtension::GetTable<DRUIForm>();
    return table ? table->GetDataRow(id) : nullptr;
}
}  // namespace

std::optional<int> Open(fw::UIManager& ui, int id, fw::UserData userData) {
    const DRUIForm* row = FormRow(id);
    if (!row) {
        Log::Warning(Format("Can not load UI form '{0}' from data table.", id));
        return std::nullopt;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName);
    // A form still loading counts too, or a second request made before the first finishes would
    // give two copies. This refusal is not logged.
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset))) return std::nullopt;
    const int serial = ui.OpenUIForm(asset, row->UIGroupName, Constant::AssetPriority::UIFormAsset,
                                     row->PauseCoveredUIForm, std::move(userData));
    if (serial <= 0) return std::nullopt;  // the manager logged why
    return serial;
}

fw::UIForm* Find(fw::UIManager& ui, int id, const std::string& uiGroupName) {
    const DRUIForm* row = FormRow(id);
    if (!row) return nullptr;
    // The main form is looked up every frame: its asset path is built once, not per lookup.
    static thread_local std::vector<std::pair<std::string, std::string>> assets;
    const std::string* found = nullptr;
    for (auto& [name, path] : assets)
        if (name == row->AssetName) found = &path;
    if (!found) {
        // Emptied before the new entry is added, so found points at a live element: the 65th
        // distinct name leaves a cache of one.
        if (assets.size() >= 64) assets.clear();
        found = &assets.emplace_back(row->AssetName, AssetUtility::GetUIFormAsset(row->AssetName)).second;
    }
    const std::string& asset = *found;
    if (uiGroupName.empty()) return ui.GetUIForm(asset);
    fw::UIGroup* group = ui.GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

}  // namespace tw::game::UIForms
