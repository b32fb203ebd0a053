/*
 * Keeps the coin, diamond and level texts in step with the stored data. Opening fills all three
 * and then subscribes to resource changes, whose flag picks the one text to redraw; closing
 * unsubscribes. The level text has no case in that handler, so it changes only on opening or when
 * UpdateLevelText is called.
 */
#include "mainscreen/ResourceBarBase.h"

#include "core/BigInteger.h"
#include "core/BigNumberText.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "core/GameEntry.h"

namespace tw::game {

void ResourceBarBase::OnInit(const fw::UserData& userData) {
    IPxLayout::OnInit(userData);
    CoinText = FieldComponent<tw::Text>("CoinText");
    DiamondText = FieldComponent<tw::Text>("DiamondText");
    LevelText = FieldComponent<tw::Text>("LevelText");
}

void ResourceBarBase::OnOpen(const fw::UserData& userData) {
    IPxLayout::OnOpen(userData);
    UpdateCoinText();
    UpdateDiamondText();
    UpdateLevelText(nullptr);
    // The flag records a subscription really made, so a repeated open does not add a second
    // handler and closing removes only what was added.
    if (GameEntry::Event && !m_Subscribed) {
        GameEntry::Event->Subscribe(ResourceChangedEvent::EventId(), this, &ResourceBarBase::OnResourceChanged);
        m_Subscribed = true;
    }
}

void ResourceBarBase::OnClose(bool isShutdown, const fw::UserData& userData) {
    IPxLayout::OnClose(isShutdown, userData);
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(ResourceChangedEvent::EventId(), this, &ResourceBarBase::OnResourceChanged);
    m_Subscribed = false;
}

void ResourceBarBase::UpdateCoinText() {
    if (!CoinText || !GameEntry::PersistentData) return;
    BigNumberText::Show(CoinText, GameEntry::PersistentData->GetCoinCount());
}

void ResourceBarBase::UpdateDiamondText() {
    if (!DiamondText || !GameEntry::PersistentData) return;
    DiamondText->SetText(Format("{0}", GameEntry::PersistentData->GetDiamondCount()));
}

void ResourceBarBase::UpdateLevelText(const DRChapter* chapter) {
    if (!LevelText) return;
    if (!chapter) {
        if (!GameEntry::PersistentData) return;
        const Pair<int, int> level = GameEntry::PersistentData->GetCurrentLevel();
        // Chapter ids pack level and sublevel: level 3, sublevel 7 gives row 307, which the last
        // line splits back into "3-7". This holds only for sublevels below 100; 3 and 100 would
        // give 400, shown as "4-0".
        const int id = level.First * 100 + level.Second;
        const auto* table = DataTableExtension::GetTable<DRChapter>();
        chapter = table ? table->GetDataRow(id) : nullptr;
        if (!chapter) {
            Log::Warning(Format("Can not find chapter '{0}' for the level text.", id));
            return;
        }
    }
    LevelText->SetText(Format("{0}-{1}", chapter->Id() / 100, chapter->Id() % 100));
}

void ResourceBarBase::OnResourceChanged(const fw::EventSender&, const fw::GameEventArgs& e) {
    // The cast is unchecked and relies on this handler being subscribed under
    // ResourceChangedEvent's id alone.
    const auto& ne = static_cast<const ResourceChangedEvent&>(e);
    switch (ne.ResFlag) {
        case 1: UpdateCoinText(); break;
        case 2: UpdateDiamondText(); break;
        default: break;
    }
}

}  // namespace tw::game
