#include "core/UIForms.h"

#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace tw::game::UIForms {

namespace {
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
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset))) return std::nullopt;
    const int serial = ui.OpenUIForm(asset, row->UIGroupName, Constant::AssetPriority::UIFormAsset,
                                     row->PauseCoveredUIForm, std::move(userData));
    if (serial <= 0) return std::nullopt;  // the manager logged why
    return serial;
}

fw::UIForm* Find(fw::UIManager& ui, int id, const std::string& uiGroupName) {
    const DRUIForm* row = FormRow(id);
    if (!row) return nullptr;
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName);
    if (uiGroupName.empty()) return ui.GetUIForm(asset);
    fw::UIGroup* group = ui.GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

}  // namespace tw::game::UIForms
