// The cannon board of the main screen: slots, drag outcomes, merging, new cannons, fire slots.
#include <algorithm>
#include <string>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GuideProgress.h"
#include "mainscreen/GuideHelper.h"
#include "core/Pair.h"
#include "core/ParamHelper.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "core/UIFormId.h"
#include "core/AssetLoadHelper.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"

namespace tw::game {

namespace {

// Walks depth first and keeps hierarchy order. A match is not searched further, so an object
// nested in a matching one is not listed on its own.
void CollectByPrefix(GameObject* root, const char* prefix, std::vector<GameObject*>& out) {
    if (!root) return;
    for (auto& child : root->children()) {
        if (NameStartsWith(child.get(), prefix)) out.push_back(child.get());
        else CollectByPrefix(child.get(), prefix, out);
    }
}

// Reads the object tree, not Batteries or the store, so it finds the cannon that hangs under the
// slot right now. Children already marked destroyed are passed over.
GameObject* FirstCannonChild(GameObject* slot) {
    if (!slot) return nullptr;
    for (auto& child : slot->children())
        if (NameStartsWith(child.get(), "Cannon") && !child->IsDestroyed()) return child.get();
    return nullptr;
}

// drop is how far below the slot's origin the cannon sits: callers pass kOffsetNotFire on the
// board and kOffsetInFire in a fire slot. Position and scale are set even when the parent is
// already right, which clears whatever a drag or an animation left in them.
void PlaceInSlot(GameObject* cannon, GameObject* slot, float drop) {
    if (cannon->parent() != slot) cannon->SetParent(slot, false);
    cannon->transform().SetLocalPosition({0, -drop, 0});
    cannon->transform().localScale = {1, 1};
}

// Entries "level,sublevel;level,sublevel;..." as level codes, in order.
std::vector<int> ReadUnlockCodes(const char* param) {
    // An entry becomes level * 100 + sublevel: "1,5;2,3" gives 105 and 203. The codes compare in
    // chapter order as long as sublevels stay below 100. A missing parameter gives an empty list,
    // which unlocks nothing.
    std::vector<int> codes;
    const DRParam* row = DRParam::Find(param);
    if (!row) return codes;
    for (const ParamItem& entry : row->Items) {
        if (!entry.Ok) {
            Log::Warning("Parameter '" + std::string(param) + "' has a bad entry '" + entry.Text + "'.");
            codes.push_back(1 << 30);  // keeps the entries after it on their slots
            continue;
        }
        codes.push_back(entry.First * 100 + entry.Second);
    }
    return codes;
}

}  // namespace

// Cannon rows have the level as their id, so the highest id is the top level. 0 means that there
// is no table or no row.
int GameForm::MaxCannonLevel() {
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* row = table ? table->MaxIdDataRow() : nullptr;
    return row ? row->Id() : 0;
}

// Gathers what belongs to the template and lasts across openings; the state of a single opening is
// set in OnOpen.
void GameForm::OnInit(const fw::UserData& userData) {
    ResourceBarBase::OnInit(userData);
    GameObject* root = CachedObject();
    m_BoardRoot = root->Find("Panel_Bottom/Image_CombineBG/Panel_Combine");
    m_DragLayer = root->Find("Panel_Drag");
    SlotList.clear();
    // The position in SlotList is the slot number used by the store, so the order of the slots in
    // the template decides which saved cannon goes where.
    CollectByPrefix(m_BoardRoot, "Image_CombineBoard", SlotList);
    // Filled with nulls to its full size, so a fire slot keeps its number even when another is
    // missing, and readers must check an entry for null. Unlike board slots, these are placed by
    // their own SlotIndex and not by hierarchy order.
    FireSlotList.assign(kFireSlotCount, nullptr);
    for (CannonSlot* s : root->GetComponentsInChildren<CannonSlot>(true))
        if (s->SlotIndex >= 0 && s->SlotIndex < kFireSlotCount)
            FireSlotList[static_cast<std::size_t>(s->SlotIndex)] = s;
    // The save keeps cannons by slot number: a template that lacks slots is named, and the game
    // plays on with the slots it has.
    if (SlotList.size() != static_cast<std::size_t>(kBoardSlotCount))
        Log::Error(Format("{0}: the board has {1} slots named Image_CombineBoard*, the game needs {2}.", TemplateName(),
                          static_cast<int>(SlotList.size()), kBoardSlotCount));
    for (int i = 0; i < kFireSlotCount; ++i)
        if (!FireSlotList[static_cast<std::size_t>(i)])
            Log::Error(Format("{0}: fire slot {1} (a CannonSlot with SlotIndex {1}) is missing.", TemplateName(), i));
    CompoundGuideObject = FieldObject("CompoundGuideObject");
    PutFireGuideObject = FieldObject("PutFireGuideObject");
    BindLevelFields();
    BindBoostFields();
}

void GameForm::OnOpen(const fw::UserData& userData) {
    // The set-up runs in a fixed order: later steps read what earlier ones rebuilt (the board
    // before the purchase, the controls before the tutorial points at them).
    // 1. Coin, diamond and level texts and the resource subscription.
    ResourceBarBase::OnOpen(userData);
    // 2. Per-opening state. The base open stopped every sequence of the form.
    buyCnt = 0;
    bossAnimPlayed = false;
    LevelupPlaying = false;
    ElecReady = LaserReady = WeakReady = false;
    BossFighting = false;
    // The sequences behind these handles are already stopped; zero keeps later code from taking
    // them for running ones.
    LevelSliderCor = 0;
    m_BossCDCor = 0;
    m_ToolGuideCor = 0;
    ResetBoostSequences();
    for (GameObject* shown : {ImageLevel, ImageShinning, BossSparkling, BossCDBlock})
        if (shown) shown->SetActive(false);
    // 3. Drag, sale and main-screen events.
    if (GameEntry::Event && !m_Subscribed) {
        // m_Subscribed pairs these calls with the removal in OnClose, so a second open without a
        // close does not register the handlers twice.
        GameEntry::Event->Subscribe(DragEvent::EventId(), this, &GameForm::OnDragEvent);
        GameEntry::Event->Subscribe(GameFormEvent::EventId(), this, &GameForm::OnGameFormEvent);
        m_Subscribed = true;
    }
    SubscribeSale();
    // 4. A fresh board map.
    InCompound = false;
    // Drops only the map entries. The cannon objects of the previous opening were destroyed by
    // DestroyBatteries in OnClose.
    Batteries.clear();
    UnlockLevelList.clear();
    UnlockLevelList.reserve(4);
    // 5. The board cannons from the store.
    SetupBatteries();
    // 6. The buy button.
    OpenPurchase();
    // 7. Fire slots hand their cannons the drag canvas.
    if (GameEntry::Event) GameEntry::Event->Fire(this, GameEntry::Event->Acquire<GameFormShownEvent>());
    // 8. Auto-merge resume, the auto and upgrade buttons.
    InitAutoMerge();
    WireAutoButton();
    WireUpgradeButton();
    // 9. Level panel and fire slots.
    InitBossPanel();
    InitLevelPanel();
    InitFireSlot();
    // 10. Shop, boosts, tools and settings.
    WireShopButton();
    OpenBoosts();
    WireSettingButton();
    // 11. The sale badge.
    UpdateSaleEffect();
    // 12. The merge sparkle.
    AssetLoadHelper::SharedInstance().LoadEffect("P_Sparkling", [this](EffectAssetPtr e) { SparklingTemplate = e; });
    // 13. The upgrade badge.
    UpdateUpgradeTip();
    // 14. The tutorial points at controls that are now in place.
    GuideHelper::Instance().Start(this);
    // 15. The sale button.
    WireSaleButton();
}

void GameForm::OnUpdate(float dt, float realDt) {
    ResourceBarBase::OnUpdate(dt, realDt);
    GuideHelper::Instance().StepAsideForDialogs();
}

// Takes down the objects of this opening but leaves the saved levels alone, so SetupBatteries can
// build the same board again on the next open.
void GameForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    if (m_Subscribed && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(DragEvent::EventId(), this, &GameForm::OnDragEvent);
        GameEntry::Event->Unsubscribe(GameFormEvent::EventId(), this, &GameForm::OnGameFormEvent);
    }
    m_Subscribed = false;
    ClosePurchase();
    CloseBoosts();
    DestroyBatteries();
    if (PSparkling) GameObject::Destroy(PSparkling);
    // Cleared so that ShowCompoundSpaklingEffect makes a new object after the next open instead of
    // using the destroyed one.
    PSparkling = nullptr;
    ResourceBarBase::OnClose(isShutdown, userData);
}

void GameForm::DestroyBatteries() {
    for (auto& [index, cannon] : Batteries)
        if (cannon && !cannon->IsDestroyed()) GameObject::Destroy(cannon);
    Batteries.clear();
}

// Only opens the dialog. The slot itself is opened in OnGameFormEvent, when a SlotUnlocked event
// brings the same kind of data. index counts fire slots or board slots, depending on fireSlot.
void GameForm::OpenEarlyUnlock(bool fireSlot, int index) {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    if (GameEntry::UI)
        UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::EarlyUnlockForm,
                                EarlyUnlockData{.SlotIndex = index, .IsFireSlot = fireSlot});
}

// Builds the board from the store alone: a saved level of 0 or less is an empty slot, and a higher
// one gets a new cannon object under its slot and an entry in Batteries.
void GameForm::SetupBatteries() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    for (int i = 0; i < static_cast<int>(SlotList.size()); ++i) {
        GameObject* slot = SlotList[static_cast<std::size_t>(i)];
        // Slots below kFreeBoardSlots need no lock handling. From there on, a slot either hides
        // its add button or gets a click that opens the unlock dialog.
        if (i >= kFreeBoardSlots) {
            GameObject* add = slot->Find("Button_add");
            if (data->SlotIsUnlock(i)) {
                if (add) add->SetActive(false);
            } else if (Button* b = slot->GetComponentInChildren<Button>(true)) {
                // This method runs on every open. Without the removal each open would add one more
                // listener, and one click would open the dialog several times.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([this, i] { OpenEarlyUnlock(false, i); });
            }
        }
        int level = data->GetCannonLevelByIndex(i);
        if (level <= 0) continue;
        GameObject* cannon = InstantiateUI(CannonTemplate, slot);
        if (!cannon) continue;
        PlaceInSlot(cannon, slot, kOffsetNotFire);
        auto* item = cannon->GetComponent<CannonUIItem>();
        // Entered before the item check, so that DestroyBatteries also finds a cannon that has no
        // CannonUIItem.
        Batteries[i] = cannon;
        if (!item) continue;
        item->DragCanvas = DragCanvasObject();
        item->SetLevel(level);
    }
}

void GameForm::InitFireSlot() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // Fire slots 1 and 3 get neither the unlock call nor a click here. Index 4 needs
    // kFireSlotCount to be at least 5.
    for (int i : {0, 2, 4}) {
        CannonSlot* slot = FireSlotList[static_cast<std::size_t>(i)];
        if (!slot) continue;
        if (data->FireCannonIsUnlock(i)) {
            slot->UnlockSlot();
        } else if (Button* b = slot->gameObject()->GetComponentInChildren<Button>(true)) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([this, i] { OpenEarlyUnlock(true, i); });
        }
    }
}

// Gives the lowest unlocked slot with a saved level of 0, or -1 when there is none. Asking the
// store instead of Batteries keeps both slots of a running merge taken until the merge writes its
// result.
int GameForm::EmptySlotIndex() const {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return -1;
    for (int i = 0; i < static_cast<int>(SlotList.size()); ++i)
        if (data->SlotIsUnlock(i) && data->GetCannonLevelByIndex(i) == 0) return i;
    return -1;
}

// A cannon that has been lifted out to another parent does not count, even though its map entry
// and saved level are still there.
bool GameForm::CannonInFirstSlot() const { return !SlotList.empty() && FirstCannonChild(SlotList[0]) != nullptr; }

GameObject* GameForm::GetBuyButton() const {
    return CachedObject()->Find("Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy");
}

GameObject* GameForm::GetCoinTextTransform() const { return CoinText ? CoinText->gameObject() : nullptr; }

// Acts only on a level above the best one so far, so repeats are ignored. Unlock forms open one
// after another: while 5 is queued, reaching 6 only appends it, and OnGameFormEvent opens its form
// once the one for 5 closes. Level 1 is recorded without a form.
void GameForm::QueueNewLevel(int level) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data || data->GetCannonMaxLevel() >= level) return;
    data->SetCannonMaxLevel(level);
    if (level <= 1) return;
    UnlockLevelList.push_back(level);
    if (UnlockLevelList.size() == 1 && GameEntry::UI)
        UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::CannonUnlockForm, level);
}

// Creates a cannon, enters it in Batteries and saves its level. The slot must have no map entry,
// so a merge has to erase the old one before it calls this. When a check or the instantiation
// fails, the saved level of the slot stays as it was.
void GameForm::AddBatteryAtSlot(int index, int level) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data || index < 0 || index >= static_cast<int>(SlotList.size())) {
        Log::Warning(Format("No board slot {0} for a new cannon.", index));
        return;
    }
    if (Batteries.count(index)) {
        // Two cannons in one slot would lose one of them on the next open.
        Log::Warning(Format("Board slot {0} already holds a cannon.", index));
        return;
    }
    QueueNewLevel(level);
    GameObject* slot = SlotList[static_cast<std::size_t>(index)];
    GameObject* cannon = InstantiateUI(CannonTemplate, slot);
    if (!cannon) return;
    PlaceInSlot(cannon, slot, kOffsetNotFire);
    auto* item = cannon->GetComponent<CannonUIItem>();
    if (item) {
        item->DragCanvas = DragCanvasObject();
        item->PlayNewAnimation();
    }
    Batteries[index] = cannon;
    // Level 2 is what two level 1 cannons make, so the first cannon of that level completes the
    // tutorial's merge step.
    if (level == 2 && !GuideProgress::HasPassGuide(*data, GuideStep::CannonCompound))
        GuideHelper::Instance().PassGuide(GuideStep::CannonCompound);
    if (item) item->SetLevel(level);
    data->SetCannonLevelByIndex(index, level);
}

// Gives -1 for null, for a fire slot and for anything else that is not in SlotList. OnDragEvent
// relies on this to tell the two kinds of slot apart.
int GameForm::BoardIndexOf(const GameObject* slot) const {
    for (std::size_t i = 0; i < SlotList.size(); ++i)
        if (SlotList[i] == slot) return static_cast<int>(i);
    return -1;
}

// The entry is checked before the comparison, so a null slot does not match a fire slot that is
// missing from the template.
int GameForm::FireIndexOf(const GameObject* slot) const {
    for (std::size_t i = 0; i < FireSlotList.size(); ++i)
        if (FireSlotList[i] && FireSlotList[i]->gameObject() == slot) return static_cast<int>(i);
    return -1;
}

// Brings Batteries, the fire slots and the store in line with the outcome of a drag. Both slots of
// the event are turned into indexes first; whichever index is not -1 says whether a slot lies on
// the board or in the fire row.
void GameForm::OnDragEvent(const fw::EventSender& sender, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const DragEvent&>(args);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // The sender may be gone by delivery (a merge destroyed it); it is only asked for where the
    // event type guarantees it still stands, and anything but a live cannon drops the event.
    CannonUIItem* dragged = nullptr;
    switch (e.EventType) {
        case DragEventType::Invalide:
        case DragEventType::Sale:
        case DragEventType::Compound:
        case DragEventType::Simple:
            dragged = sender.Expect<CannonUIItem>(args);
            if (!dragged) return;
            break;
        default: break;
    }
    int srcBoard = BoardIndexOf(e.SrcSlot), srcFire = FireIndexOf(e.SrcSlot);
    int dstBoard = BoardIndexOf(e.TargetSlot), dstFire = FireIndexOf(e.TargetSlot);
    CannonSlot* srcFireSlot = srcFire >= 0 ? FireSlotList[static_cast<std::size_t>(srcFire)] : nullptr;
    CannonSlot* dstFireSlot = dstFire >= 0 ? FireSlotList[static_cast<std::size_t>(dstFire)] : nullptr;
    switch (e.EventType) {
        // A cannon lifted from a fire slot must not go on shooting while it is dragged. Invalide
        // starts it again when the drag comes to nothing.
        case DragEventType::DragStart:
            if (srcFireSlot)
                if (CannonUIItem* c = srcFireSlot->CannonItem()) c->StopAutoFire();
            break;
        case DragEventType::Invalide:
            if (srcFireSlot && dragged) dragged->AutoFire();
            break;
        // The dialog receives the slot and the cannon; neither the board nor the store changes at
        // this point.
        case DragEventType::Sale: {
            GameObject* source = srcBoard >= 0 ? e.SrcSlot : (srcFireSlot ? srcFireSlot->gameObject() : nullptr);
            if (!source || !dragged || !GameEntry::UI) break;
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::SaleConfirmForm,
                                    Pair<GameObject*, GameObject*>(source, dragged->gameObject()));
            break;
        }
        case DragEventType::Compound:
            if (!dragged) break;
            // The level is copied now, since the dragged cannon may be gone by the time the merge
            // finishes.
            StartSequence(DragCompoundCo(srcFire >= 0, srcFire >= 0 ? srcFire : srcBoard, dstFire >= 0,
                                         dstFire >= 0 ? dstFire : dstBoard, dragged->Level, dragged->gameObject()));
            break;
        case DragEventType::Simple: {
            if (!dragged) break;
            GameObject* go = dragged->gameObject();
            // The source is emptied before the destination is filled, which makes a drop on the
            // cannon's own slot work: from board slot 4 to 4, the entry and the level are cleared
            // and then written again. In the other order the slot would end up empty.
            if (srcBoard >= 0) {
                Batteries.erase(srcBoard);
                data->SetCannonLevelByIndex(srcBoard, 0);
            } else if (srcFireSlot) {
                data->SetCannonLevelBySlotIndex(srcFire, 0);
                // The slot lets go only of this very cannon, and not when the cannon is dropped
                // back into the same fire slot.
                if (srcFireSlot->GetCannonObject() == go && dstFire != srcFire) srcFireSlot->SetCannonObject(nullptr);
            }
            if (dstFireSlot) {
                // The placing step of the tutorial can pass only after the merge step, and only
                // with a cannon that comes from the board.
                if (srcBoard >= 0 && GuideProgress::HasPassGuide(*data, GuideStep::CannonCompound) &&
                    !GuideProgress::HasPassGuide(*data, GuideStep::PutCannon))
                    GuideHelper::Instance().PassGuide(GuideStep::PutCannon);
                dstFireSlot->PlaySetupAnimation();
                dstFireSlot->SetCannonObject(go);
                PlaceInSlot(go, dstFireSlot->gameObject(), kOffsetInFire);
                dragged->AutoFire();
                data->SetCannonLevelBySlotIndex(dstFire, dragged->Level);
            } else if (dstBoard >= 0 && srcBoard >= 0) {
                Batteries[dstBoard] = go;
                PlaceInSlot(go, SlotList[static_cast<std::size_t>(dstBoard)], kOffsetNotFire);
                data->SetCannonLevelByIndex(dstBoard, dragged->Level);
            } else if (dstBoard >= 0 && srcFireSlot) {
                // A cannon from a fire slot is not moved to the board but replaced there by a new
                // one of the same level. The level is read first because the dragged cannon may
                // not outlast RemoveCannon. The slot is handed the cannon again because it was
                // released above, and RemoveCannon has to act on it.
                int level = dragged->Level;
                srcFireSlot->SetCannonObject(go);
                srcFireSlot->RemoveCannon();
                AddBatteryAtSlot(dstBoard, level);
            }
            break;
        }
        case DragEventType::Switch: {
            // Records for one slot the cannon that hangs under it now, so both cannons must have
            // changed parents before the event arrives. After a swap of board slot 3 at level 4
            // with fire slot 0 at level 2, the board slot is saved with 2 and the fire slot with
            // 4. Both records are overwritten, so neither has to be cleared first.
            auto settle = [&](int board, CannonSlot* fire, int fireIndex, GameObject* slotObj) {
                GameObject* cannon = FirstCannonChild(slotObj);
                auto* item = cannon ? cannon->GetComponent<CannonUIItem>() : nullptr;
                if (!item) return;
                if (board >= 0) {
                    // The cannon may have come from a fire slot and still be shooting; on the
                    // board it must be still.
                    item->StopAutoFire();
                    Batteries[board] = cannon;
                    PlaceInSlot(cannon, slotObj, kOffsetNotFire);
                    data->SetCannonLevelByIndex(board, item->Level);
                } else if (fire) {
                    PlaceInSlot(cannon, slotObj, kOffsetInFire);
                    fire->SetCannonObject(cannon);
                    item->AutoFire();
                    data->SetCannonLevelBySlotIndex(fireIndex, item->Level);
                }
            };
            settle(srcBoard, srcFireSlot, srcFire, e.SrcSlot);
            settle(dstBoard, dstFireSlot, dstFire, e.TargetSlot);
            break;
        }
    }
}

// Plays the join and then hands over to FinishDragCompound. Neither Batteries nor the store
// changes before the wait ends, so a merge cut short by closing the form leaves both saved levels
// for the next open.
Task GameForm::DragCompoundCo(bool srcInFire, int srcIndex, bool targetInFire, int targetIndex, int level,
                              GameObject* dragged) {
    if (!GameEntry::PersistentData || srcIndex < 0 || targetIndex < 0 || !dragged) co_return;
    CannonSlot* targetFire = targetInFire ? FireSlotList[static_cast<std::size_t>(targetIndex)] : nullptr;
    GameObject* target = targetFire ? targetFire->GetCannonObject() : nullptr;
    // A board target is looked up in Batteries; with no entry the target stays null and the merge
    // ends before anything has moved.
    if (!targetInFire)
        if (auto it = Batteries.find(targetIndex); it != Batteries.end()) target = it->second;
    if (!target) co_return;
    dragged->transform().SetPosition(target->transform().Position());
    if (auto* t = TweenComponent::Find(dragged, "Left_Move")) t->Restart();
    if (auto* t = TweenComponent::Find(target, "Right_Move")) t->Restart();
    // Objects are held by id across the wait: either cannon may be gone when it ends.
    DragMerge m{
        srcInFire, srcIndex, targetInFire, targetIndex, level, dragged->GetInstanceId(), target->GetInstanceId()};
    float elapsed = 0;
    while (elapsed < kDragMergeSeconds) {
        co_await NextFrame();
        Engine* engine = Engine::Current();
        // Without an engine there is no frame time, so the full length is added and the loop ends
        // after one pass.
        elapsed += engine ? engine->clock().DeltaTime() : kDragMergeSeconds;
    }
    FinishDragCompound(m);
}

// Removes both cannons and makes one of the next level in the target slot: board slot 1 dropped on
// 4, both at level 3, leaves 1 empty and a level 4 cannon in 4. The result stays where the player
// dropped it, whereas CompoundCannonCo picks the lower slot.
void GameForm::FinishDragCompound(const DragMerge& m) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    GameObject* target = GameObject::FromId(m.target);
    GameObject* dragged = GameObject::FromId(m.dragged);
    if (target && !target->IsDestroyed()) {
        GameObject* body = target->Find("CannonEntity");
        ShowCompoundSpaklingEffect((body ? body : target)->transform().Position());
    }
    if (m.srcInFire) {
        if (CannonSlot* src = FireSlotList[static_cast<std::size_t>(m.srcIndex)]) {
            // Makes the dragged cannon the slot's own again, so that RemoveCannon takes away that
            // one.
            src->SetCannonObject(dragged);
            src->RemoveCannon();
        }
        data->SetCannonLevelBySlotIndex(m.srcIndex, 0);
    } else {
        if (auto it = Batteries.find(m.srcIndex); it != Batteries.end()) {
            if (it->second && !it->second->IsDestroyed()) GameObject::Destroy(it->second);
            Batteries.erase(it);
        }
        // Often the same object as the map entry just handled, and then the IsDestroyed check
        // keeps it from being destroyed twice. When the entry was already gone, this is what
        // removes the cannon.
        if (dragged && !dragged->IsDestroyed()) GameObject::Destroy(dragged);
        data->SetCannonLevelByIndex(m.srcIndex, 0);
    }
    // The target's own level is not read, so a Compound event must pair cannons of equal level.
    int next = m.level + 1;
    if (!m.targetInFire) {
        // The old entry has to go first, or AddBatteryAtSlot would refuse the slot as taken.
        if (auto it = Batteries.find(m.targetIndex); it != Batteries.end()) {
            if (it->second && !it->second->IsDestroyed()) GameObject::Destroy(it->second);
            Batteries.erase(it);
        }
        // Saved ahead of AddBatteryAtSlot, so the merged level is kept even when no cannon object
        // can be created.
        data->SetCannonLevelByIndex(m.targetIndex, next);
        AddBatteryAtSlot(m.targetIndex, next);
    } else if (CannonSlot* targetFire = FireSlotList[static_cast<std::size_t>(m.targetIndex)]) {
        targetFire->RemoveCannon();
        // For a board slot AddBatteryAtSlot makes this call; a fire slot needs it here. The new
        // level is in the store before AddCannon runs, which is passed no level.
        QueueNewLevel(next);
        data->SetCannonLevelBySlotIndex(m.targetIndex, next);
        targetFire->AddCannon();
    }
}

// One sparkle object is made on first use, then moved and replayed for later merges. Until the
// effect requested in OnOpen has loaded, merges go without it.
void GameForm::ShowCompoundSpaklingEffect(Vec3 position) {
    if (!PSparkling && SparklingTemplate) PSparkling = SparklingTemplate->Instantiate(CachedObject());
    if (!PSparkling) return;
    PSparkling->transform().SetPosition({position.x, position.y + 30, position.z});
    PSparkling->SetAsLastSibling();
    if (auto* ps = PSparkling->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
}

// chapterCode has the form that ReadUnlockCodes builds. With the entries "1,5;2,3", a code of 110
// opens only the first slot and 203 opens both. Slots that are already open are skipped, so
// calling again with the same code changes nothing.
void GameForm::UnlockSlotsForChapter(int chapterCode) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    std::vector<int> board = ReadUnlockCodes("Unlock_Cannon_Slot");
    for (std::size_t k = 0; k < board.size(); ++k) {
        // Board entries begin after the free slots, so entry 0 belongs to slot kFreeBoardSlots.
        // Entries beyond the last slot of the template are passed over.
        int index = static_cast<int>(k) + kFreeBoardSlots;
        if (index >= static_cast<int>(SlotList.size()) || data->SlotIsUnlock(index) || chapterCode < board[k]) continue;
        data->SetSlotUnlock(index);
        if (GameObject* add = SlotList[static_cast<std::size_t>(index)]->Find("Button_add")) add->SetActive(false);
    }
    std::vector<int> fire = ReadUnlockCodes("Unlock_Fire_Slot");
    for (std::size_t k = 0; k < fire.size() && k < FireSlotList.size(); ++k) {
        // Fire entries have no offset: entry 0 is fire slot 0.
        int index = static_cast<int>(k);
        if (data->FireCannonIsUnlock(index) || chapterCode < fire[k]) continue;
        data->SetFireCannonUnlock(index);
        if (FireSlotList[k]) FireSlotList[k]->UnlockSlot();
    }
}

void GameForm::OnGameFormEvent(const fw::EventSender&, const fw::GameEventArgs& args) {
    const auto& e = static_cast<const GameFormEvent&>(args);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    using T = GameFormEvent::GameFormEventType;
    switch (e.EventType) {
        case T::SlotUnlocked:
            // any_cast on a pointer gives null when the payload has another type, so such an event
            // is passed over here instead of throwing.
            if (const auto* u = std::any_cast<EarlyUnlockData>(&e.ExtraData)) {
                if (u->IsFireSlot) {
                    if (u->SlotIndex >= 0 && u->SlotIndex < kFireSlotCount &&
                        FireSlotList[static_cast<std::size_t>(u->SlotIndex)])
                        FireSlotList[static_cast<std::size_t>(u->SlotIndex)]->UnlockSlot();
                    data->SetFireCannonUnlock(u->SlotIndex);
                } else if (u->SlotIndex >= 0 && u->SlotIndex < static_cast<int>(SlotList.size())) {
                    if (GameObject* add = SlotList[static_cast<std::size_t>(u->SlotIndex)]->Find("Button_add"))
                        add->SetActive(false);
                    data->SetSlotUnlock(u->SlotIndex);
                }
            }
            break;
        case T::CannonBought:
            // First is the board slot and Second the level of the cannon.
            if (const auto* p = std::any_cast<Pair<int, int>>(&e.ExtraData)) AddBatteryAtSlot(p->First, p->Second);
            break;
        case T::CannonUnlockFormClosed:
            if (const int* level = std::any_cast<int>(&e.ExtraData)) {
                // The closed level leaves the queue and the form for the new front opens: {5, 6}
                // becomes {6}, and the form for 6 follows.
                std::erase(UnlockLevelList, *level);
                // The form stored its level as the buy button's base: sell from it now, before
                // the next queued form stores its own.
                UpdateBuyButton();
                UpdateBuyBlock();
                if (!UnlockLevelList.empty() && GameEntry::UI)
                    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::CannonUnlockForm, UnlockLevelList.front());
            }
            break;
        default: break;
    }
    // These three handlers get each event type, including those dealt with above, and run after
    // the switch so that they find the board already updated.
    OnBossFormEvent(static_cast<int>(e.EventType));
    OnPurchaseFormEvent(static_cast<int>(e.EventType));
    OnBoostFormEvent(static_cast<int>(e.EventType), e.ExtraData);
}

void GameForm::OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e) {
    ResourceBarBase::OnResourceChanged(sender, e);
    // Both depend on the player's resources, so they are worked out again once the base has
    // handled the change.
    UpdateBuyBlock();
    UpdateUpgradeTip();
}

// A missing fire slot, or one without a cannon, gives null and is skipped, here as in
// ResetManulFire and LaserFire.
void GameForm::ManualFire(Vec3 target) {
    for (CannonSlot* s : FireSlotList)
        if (CannonUIItem* c = s ? s->CannonItem() : nullptr) c->ManualFire(target);
}

void GameForm::ResetManulFire() {
    for (CannonSlot* s : FireSlotList)
        if (CannonUIItem* c = s ? s->CannonItem() : nullptr) c->ResetManualTarget();
}

void GameForm::LaserFire(Vec3 target) {
    for (CannonSlot* s : FireSlotList)
        if (CannonUIItem* c = s ? s->CannonItem() : nullptr) c->LaserFire(target);
}

}  // namespace tw::game
