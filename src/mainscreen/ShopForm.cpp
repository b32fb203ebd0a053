/*
 * Feeds a recycling list with cannon table rows and answers the requests its rows raise. Opening
 * loads the rows and the highest cannon level, then refreshes the list, which calls back into
 * Count and Bind. Bind gives a row only its index; the row's data arrives through
 * CannonDatasourceEvent, whose handler passes the matching table row to the asker. The event
 * subscription lasts from open to close, while the list's data source pointer is cleared at
 * destruction.
 */
#include "mainscreen/ShopForm.h"

#include <algorithm>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Template.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonListItem.h"
#include "mainscreen/SaleConfirmForm.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

void ShopForm::OnInit(const fw::UserData& userData) {
    ResourceBarBase::OnInit(userData);
    GameObject* root = CachedObject();
    auto* fb = root->GetComponent<FieldBindings>();
    // The template's bindings win; a deep search by the same name covers a template without
    // bindings or with an unresolved one.
    auto find = [&](const char* name) {
        GameObject* obj = fb ? fb->Resolve(name) : nullptr;
        return obj ? obj : root->FindDeep(name);
    };
    if (GameObject* list = find("CannonList")) CannonList = list->GetComponent<RecyclingScrollList>();
    // The id is kept because the raw pointer may already dangle when OnDestroy runs.
    if (CannonList) m_ListId = CannonList->GetInstanceId();
    if (GameObject* close = find("CloseButton")) CloseButton = close->GetComponent<Button>();
    if (CloseButton)
        CloseButton->onClick.AddListener([this] {
            PlaySound(Constant::Sound::ButtonTap);
            Close();
        });
}

void ShopForm::OnOpen(const fw::UserData& userData) {
    ResourceBarBase::OnOpen(userData);
    // The flag keeps a repeated open from subscribing twice, which would answer a request twice.
    if (!m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Subscribe(CannonDatasourceEvent::EventId(), this, &ShopForm::OnCannonDatasourceEvent);
        m_Subscribed = true;
    }
    // Clearing first means a missing table gives an empty list rather than rows from the previous
    // opening.
    DRCannons.clear();
    if (const auto* table = DataTableExtension::GetTable<DRCannon>()) DRCannons = table->GetAllDataRows();
    MaxLevel = GameEntry::PersistentData ? GameEntry::PersistentData->GetCannonMaxLevel() : 1;
    if (CannonList) {
        // Rows and MaxLevel must be in place by now, since refreshing leads to Count, Bind and the
        // rows' requests.
        CannonList->SetDataSource(this);
        CannonList->Refresh();
    }
}

void ShopForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    ResourceBarBase::OnClose(isShutdown, userData);
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(CannonDatasourceEvent::EventId(), this, &ShopForm::OnCannonDatasourceEvent);
    m_Subscribed = false;
}

void ShopForm::OnDestroy() {
    // Children go before their parent's components: reach the list through its id.
    if (auto* list = dynamic_cast<RecyclingScrollList*>(GameObject::ComponentFromId(m_ListId)))
        list->SetDataSource(nullptr);
    // Covers a form destroyed while still subscribed, so the event pool keeps no handler on a dead
    // object.
    if (m_Subscribed && GameEntry::Event) GameEntry::Event->UnsubscribeAll(this);
    m_Subscribed = false;
    ResourceBarBase::OnDestroy();
}

void ShopForm::Bind(GameObject* item, int index) {
    if (auto* row = item ? item->GetComponent<CannonListItem>() : nullptr) row->ScrollCellIndex(index);
}

void ShopForm::OnCannonDatasourceEvent(const fw::EventSender& sender, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const CannonDatasourceEvent&>(args);
    // The index comes from the event, so it is checked against the table: with 10 rows, 0 to 9
    // pass.
    if (!CannonList || e.Index < 0 || e.Index >= static_cast<int>(DRCannons.size())) return;
    // A row that died since it asked has nobody to answer; anything else but a row is a fault.
    if (sender.Gone()) return;
    auto* asker = sender.Expect<CannonListItem>(args);
    if (!asker) return;
    // Only rows of this list answer.
    for (GameObject* obj : CannonList->Items())
        if (auto* row = obj->GetComponent<CannonListItem>(); row && row == asker) {
            row->SetCannon(DRCannons[static_cast<std::size_t>(e.Index)], MaxLevel);
            return;
        }
}

void RegisterShopForms(fw::UIManager& ui) {
    ui.RegisterLogic<ShopForm>("ShopForm");
    ui.RegisterLogic<SaleConfirmForm>("SaleConfirmForm");
}

void RegisterShopComponents() { RegisterCannonListItem(); }

}  // namespace tw::game
