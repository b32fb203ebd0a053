// The three tools of the main screen (electric net, laser, weakening poison): availability by
// upgrade level, arming, the release on the sea, cooldowns and their cut, and the world positions
// of the tool and upgrade buttons.
#include <algorithm>
#include <string>

#include "bridge/SDKStatisticsEventType.h"
#include "bridge/VellSDKManager.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/GuideProgress.h"
#include "mainscreen/GuideHelper.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

namespace {

// Without an engine the time step is 0, so a countdown stands still.
float FrameTime() {
    Engine* e = Engine::Current();
    return e ? e->clock().DeltaTime() : 0.0f;
}

// Accepts null, so a tool that lacks a circle or a block still works.
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// The tool's button sits on a base plate of its own: both go when the tool is not there.
void ShowToolButton(tw::Button* button, bool shown) {
    if (!button) return;
    button->gameObject()->SetActive(shown);
    if (GameObject* base = button->gameObject()->parent()) base->SetActive(shown);
}

// The stored step is the last one passed and the next one is being taught: with 6 stored, only the
// step of value 7 gives true.
bool TutorialAt(PersistentDataComponent& data, GuideStep step) {
    return GuideProgress::StoredStep(data) + 1 == static_cast<int>(step);
}

// UpdateTool takes a level of 0 or less as a tool the player does not have.
int PlayerToolLevel(PersistentDataComponent& data, DRUpgrade::UpCategory category) {
    std::optional<std::string> req;
    return DRUpgrade::GetEffectiveLevel(category, data, req);
}

// Must split the categories exactly as StoreToolTime does; otherwise one tool's cooldown would be
// resumed from another's date. Any category but the first two falls to the weak date.
DateTime StoredToolTime(PersistentDataComponent& data, DRUpgrade::UpCategory category) {
    switch (category) {
        case DRUpgrade::UpCategory::Electrified: return data.GetElecNetDate();
        case DRUpgrade::UpCategory::Laser: return data.GetLaserDate();
        default: return data.GetWeakDate();
    }
}

// The writing half of StoredToolTime, with the same fallback to the weak date.
void StoreToolTime(PersistentDataComponent& data, DRUpgrade::UpCategory category, const DateTime& dt) {
    switch (category) {
        case DRUpgrade::UpCategory::Electrified: data.SetElecNetDate(dt); break;
        case DRUpgrade::UpCategory::Laser: data.SetLaserDate(dt); break;
        default: data.SetWeakDate(dt); break;
    }
}

}  // namespace

// Gathers what the shared tool code needs for one tool. The controls are copied as pointers, while
// cooldown and sequence are addresses of this form's members, so writing through the view changes
// the form. The values must keep the order of ToolView's fields.
GameForm::ToolView GameForm::Tool(ToolKind kind) {
    switch (kind) {
        case ToolKind::Elec:
            return {ElecToolButton, ElecToolImage, ElecCircle, ElecCdText, EleCdBlock,
                    &ElecCD,        &m_ElecCor,    DRUpgrade::UpCategory::Electrified};
        case ToolKind::Laser:
            return {LaserToolButton, LaserToolImage, LaserCircle, LaserCDText, LaserCDBlock,
                    &LaserCD,        &m_LaserCor,    DRUpgrade::UpCategory::Laser};
        case ToolKind::Weak: break;
    }
    return {WeakToolButton, WeakToolImage, WeakCircle, WeakCDText, WeakCDBlock,
            &WeakCD,        &m_WeakCor,    DRUpgrade::UpCategory::PolluteWeak};
}

// Reads the cooldown of the player's current level, in the unit that InitToolUI and ToolCDCo count
// in. Missing data or an unreadable row gives 0: a fresh cooldown then skips the loop of ToolCDCo,
// since 0 < 0 is false, and the tool is ready at once.
int GameForm::GetToolCDTime(DRUpgrade::UpCategory category) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return 0;
    const int level = PlayerToolLevel(*data, category);
    const DRUpgrade* row = DRUpgrade::GetRow(DRUpgrade::SectionType::ToolsSection, category, level);
    DRUpgrade::ToolEffect effect;
    if (!row || !row->TryGetToolEffect(effect)) {
        Log::Warning(Format("No readable tool row for category {0} at level {1}.", static_cast<int>(category), level));
        return 0;
    }
    return effect.Cooldown;
}

// --- availability and resume ------------------------------------------------------------------------

bool GameForm::UpdateTool(ToolKind kind) {
    // Shows the tool as ready and refreshes its cooldown length, or hides it and returns false
    // when it is not available. InitToolUI calls this first and puts the tool back into cooldown
    // if the stored date calls for it.
    ToolView v = Tool(kind);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data || PlayerToolLevel(*data, v.category) <= 0) {
        ShowToolButton(v.button, false);
        return false;
    }
    ShowToolButton(v.button, true);
    SetShown(v.circle, true);
    if (v.text) v.text->SetText("");
    SetShown(v.block, false);
    *v.cooldown = GetToolCDTime(v.category);
    if (kind == ToolKind::Elec) {
        // A check still waiting is replaced, so one at most is pending. The net alone needs it, as
        // the tutorial's tool steps point at that button.
        if (m_ToolGuideCor) StopSequence(m_ToolGuideCor);
        m_ToolGuideCor = StartSequence(CheckToolGuideCo());
    }
    return true;
}

Task GameForm::CheckToolGuideCo() {
    // The button has just appeared: point at it once it is in place.
    co_await WaitSeconds(0.2f);
    // Dropped before the check: the wait has ended, and UpdateTool must not find a handle to stop.
    m_ToolGuideCor = 0;
    CheckToolGuide();
}

// Points again at the current step without passing it. The step is read once, so a single call
// deals with one of the two steps at most.
void GameForm::CheckToolGuide() {
    GuideHelper& guide = GuideHelper::Instance();
    const GuideStep step = guide.GetCurrentStep();
    if (step == GuideStep::UseTool) guide.Guide(GuideStep::UseTool);
    // After a restart between releasing the net and pressing it while it cools, the cooldown
    // step is pointed at again as long as the net still cools.
    if (step == GuideStep::ToolCDGuide && EleCdBlock && EleCdBlock->activeInHierarchy())
        guide.Guide(GuideStep::ToolCDGuide);
}

bool GameForm::UpdateElecNet() { return UpdateTool(ToolKind::Elec); }
bool GameForm::UpdateLaser() { return UpdateTool(ToolKind::Laser); }
bool GameForm::UpdateWeak() { return UpdateTool(ToolKind::Weak); }

void GameForm::InitToolUI(ToolKind kind) {
    // A true result also guarantees that the persistent data exists and that the cooldown is
    // fresh; the lines below rely on both.
    if (!UpdateTool(kind)) return;
    ToolView v = Tool(kind);
    PersistentDataComponent* data = GameEntry::PersistentData;
    // Time since the last release. With a cooldown of 30 and a release 12 ago, the countdown
    // resumes at 12 and has 18 left.
    const std::int64_t e = DateTime::Now() - StoredToolTime(*data, v.category);
    // An exact match goes on to StartToolCD, where the loop ends before its first pass, so the
    // tool is ready there too.
    if (e > *v.cooldown) {
        if (v.text) v.text->SetText("");
        SetShown(v.block, false);
        SetShown(v.circle, true);
        return;
    }
    StartToolCD(kind, static_cast<float>(e));
}

void GameForm::InitElecNetUI() { InitToolUI(ToolKind::Elec); }
void GameForm::InitLaserUI() { InitToolUI(ToolKind::Laser); }
void GameForm::InitWeakUI() { InitToolUI(ToolKind::Weak); }

void GameForm::CheckToolAvailability(DRUpgrade::UpCategory tool) {
    switch (tool) {
        case DRUpgrade::UpCategory::Electrified: UpdateElecNet(); break;
        case DRUpgrade::UpCategory::Laser: UpdateLaser(); break;
        case DRUpgrade::UpCategory::PolluteWeak: UpdateWeak(); break;
        default: break;
    }
}

// --- cooldown ---------------------------------------------------------------------------------------

void GameForm::StartToolCD(ToolKind kind, float passed) {
    ToolView v = Tool(kind);
    // Two countdowns must not run for one tool, as both would write the same text and overlay.
    if (*v.sequence) StopSequence(*v.sequence);
    *v.sequence = 0;
    *v.sequence = StartSequence(ToolCDCo(kind, static_cast<float>(*v.cooldown), passed));
}

// Takes the length by value, so a new level's cooldown does not change a countdown already
// running. When it ends it clears the form's handle through the view, so StartToolCD does not stop
// a finished sequence.
Task GameForm::ToolCDCo(ToolKind kind, float cooldown, float passed) {
    ToolView v = Tool(kind);
    SetShown(v.block, true);
    SetShown(v.circle, false);
    auto* overlay = v.block ? v.block->GetComponent<tw::Image>() : nullptr;
    float t = passed;
    while (t < cooldown) {
        // Counts frame time while the screen runs; the time spent away is covered by the stored
        // date that InitToolUI reads.
        t += FrameTime();
        // The fraction is cut off, so 2.9 left shows as 2. The lower bound matters when a long
        // last frame overshoots: 30 - 31.5 would otherwise give -1.
        if (v.text) v.text->SetText(CountdownText(std::max(0, static_cast<int>(cooldown - t))));
        // The dark sector shrinks with the time left.
        if (overlay && cooldown > 0) overlay->SetFillAmount(1 - t / cooldown);
        co_await NextFrame();
    }
    // Back to the ready look; a countdown that starts already finished comes straight here.
    SetShown(v.block, false);
    SetShown(v.circle, true);
    if (v.text) v.text->SetText("");
    *v.sequence = 0;
}

// --- press, release, cut ----------------------------------------------------------------------------

void GameForm::OnToolClick(ToolKind kind) {
    // AddButtonListener has played ButtonTap.
    ToolView v = Tool(kind);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // The number under which ReduceCDForm is told which tool was pressed.
    const int index = kind == ToolKind::Elec ? 1 : kind == ToolKind::Laser ? 2 : 3;
    // An active block means the tool is cooling: the press then offers to cut the cooldown and
    // arms nothing.
    if (v.block && v.block->activeSelf()) {
        SpritePtr sprite = v.image ? v.image->sprite : nullptr;
        if (GameEntry::UI)
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ReduceCDForm, Pair<int, SpritePtr>(index, sprite));
        // This tutorial step is passed by pressing the net while it cools, not by waiting for it.
        if (kind == ToolKind::Elec && TutorialAt(*data, GuideStep::ToolCDGuide))
            GuideHelper::Instance().PassGuide(GuideStep::ToolCDGuide);
        return;
    }
    switch (kind) {
        case ToolKind::Elec:
            // The hand already at the button gets a new text; the step itself is not passed here.
            if (TutorialAt(*data, GuideStep::UseTool)) GuideHelper::Instance().GuideToolTip();
            Global::ElecToolReady = true;
            ElecReady = true;
            break;
        case ToolKind::Laser:
            // The cannons in the fire row are turned back before the laser is flagged as ready;
            // empty slots are skipped.
            for (CannonSlot* s : FireSlotList)
                if (CannonUIItem* c = s ? s->CannonItem() : nullptr) c->ResetAngle();
            Global::LaserToolReady = true;
            break;
        case ToolKind::Weak: Global::WeakToolReady = true; break;
    }
    // Locked from arming until OnToolReleased, so an armed tool cannot be armed a second time.
    if (v.button) v.button->SetInteractable(false);
    SetShown(v.circle, false);
    if (GameObject* sdkObject = Global::SDKManager())
        if (auto* sdk = sdkObject->GetComponent<VellSDKManager>()) {
            // The event's fields are filled before it is sent. Without the SDK object or its
            // component the report is left out and the tool stays armed.
            sdk->ToolItem.TW_Id = static_cast<int>(v.category);
            sdk->ToolItem.TW_Chap = data->GetCurrentLevelString();
            sdk->SendEvent(SDKStatisticsEventType::ToolItem);
        }
}

// Follows the arming in OnToolClick: unlocks the button, notes the time of use and starts the full
// cooldown.
void GameForm::OnToolReleased(ToolKind kind) {
    ToolView v = Tool(kind);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    if (v.button) v.button->SetInteractable(true);
    if (kind == ToolKind::Elec) {
        ElecReady = false;
        SetShown(v.circle, true);
        // True only if the step before it has been stored as passed by the time of this call.
        if (TutorialAt(*data, GuideStep::ToolCDGuide)) GuideHelper::Instance().Guide(GuideStep::ToolCDGuide);
    }
    if (kind == ToolKind::Laser)
        for (CannonSlot* s : FireSlotList)
            if (CannonUIItem* c = s ? s->CannonItem() : nullptr) c->StopReadyEffect();
    // The date is what survives the screen: InitToolUI reads it to resume the countdown when the
    // screen is opened again.
    StoreToolTime(*data, v.category, DateTime::Now());
    StartToolCD(kind, 0);
}

void GameForm::ReduceToolCD(ToolKind kind) {
    ToolView v = Tool(kind);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // The running countdown has to stop first, or it would go on painting the block over a tool
    // that is ready.
    if (*v.sequence) StopSequence(*v.sequence);
    *v.sequence = 0;
    // The minimum date is "long ago": the tool stays ready across a restart too.
    StoreToolTime(*data, v.category, DateTime::MinValue);
    // Must follow the new date. InitToolUI compares that date with the present, and read any
    // earlier the old one would start the cooldown again.
    InitToolUI(kind);
}

// --- positions for the other screens' flights --------------------------------------------------------

Vec3 GameForm::GetUpgradeButtonPosition() const {
    // An unbound button gives the zero vector, which callers cannot tell from a real position at
    // the origin.
    return UpgradeButton ? UpgradeButton->gameObject()->transform().Position() : Vec3{};
}

Vec3 GameForm::GetToolButtonPosition(DRUpgrade::UpCategory category) const {
    // Any category other than Laser and Electrified gives the weak tool's button.
    tw::Button* button = category == DRUpgrade::UpCategory::Laser         ? LaserToolButton
                         : category == DRUpgrade::UpCategory::Electrified ? ElecToolButton
                                                                          : WeakToolButton;
    return button ? button->gameObject()->transform().Position() : Vec3{};
}

}  // namespace tw::game
