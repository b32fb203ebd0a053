/*
 * Wires the chest for one showing: the button leads to OnTapped and the end of the path tween to
 * the hide. Both callbacks capture the entity id of this showing and do nothing once the chest is
 * shown under another. A tap and a finished path leave through the same TipCommon helper, and
 * hiding rewinds the path for the next use.
 */
#include "sea/Treasure.h"

#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "sea/TipCommon.h"
#include "core/AssetUtility.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"

namespace tw::game {

namespace {
// The chest's path: the first path tween in its hierarchy.
TweenComponent* PathTween(GameObject* root) {
    // Gives nullptr when the hierarchy has no path tween; callers check for it.
    for (TweenComponent* t : TweenComponent::FindAll(root, ""))
        if (t->Settings().kind == TweenKind::Path) return t;
    return nullptr;
}
}  // namespace

void Treasure::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    GameObject* obj = CachedObject();
    obj->transform().localScale = {0.01f, 0.01f};
    Treasure* self = this;
    int entityId = Id();
    if (auto* button = obj->GetComponentInChildren<Button>(true)) {
        // A reused chest keeps its button, and without this each showing would add a listener, so
        // one tap could call OnTapped several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, entityId] {
            if (self->Available() && self->Id() == entityId) self->OnTapped();
        });
    }
    if (TweenComponent* path = PathTween(obj)) {
        // Set replaces the callback of an earlier showing, and it is in place before the path is
        // restarted.
        path->OnComplete.Set([self, entityId] { TipCommon::HideIfLive(*self, entityId); });
        // Authored to play on enable; a chest reused from the pool starts its swim again here.
        if (!path->IsPlaying()) path->Restart();
    }
}

void Treasure::OnTapped() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    const auto* forms = DataTableExtension::GetTable<DRUIForm>();
    const DRUIForm* row = forms ? forms->GetDataRow(TreasureFormId) : nullptr;
    // A missing form row is logged and opens nothing, but the chest still leaves below.
    if (!row) {
        Log::Warning(Format("Can not load UI form '{0}' from data table.", TreasureFormId));
    } else if (GameEntry::UI) {
        GameEntry::UI->OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName), row->UIGroupName,
                                  Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm);
    }
    HideSelf();
}

void Treasure::HideSelf() { TipCommon::HideIfLive(*this, Id()); }

void Treasure::OnHide(bool isShutdown, const fw::UserData& userData) {
    Entity::OnHide(isShutdown, userData);
    // Back to the start of the path, so a reused chest does not begin where the last one left.
    if (TweenComponent* path = PathTween(CachedObject())) path->Rewind();
}

}  // namespace tw::game
