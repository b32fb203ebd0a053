/*
 * Fills and drives a three-tab upgrade screen from the upgrade table and the player's saved
 * levels. Widgets are looked up once at init into row arrays; each opening takes the player's
 * level code, shows the first tab and computes the three tab dots. Showing a tab rebinds its
 * buttons and refreshes its rows. Base and tool presses charge the player and store the level
 * here, while a skill press opens a confirm form and the new level arrives as an UpgradeEvent. The
 * dot flags are only raised by the affordability checks, so whoever recomputes a dot must clear
 * its flag first.
 */
#include "forms/UpgradeForm.h"

#include <cmath>

#include "bridge/VellSDKManager.h"
#include "core/BigNumberText.h"
#include "core/Constant.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/LocalizedTextExtensions.h"
#include "core/PersistentDataComponent.h"
#include "core/SoundExtension.h"
#include "core/UIFormId.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"
#include "forms/UpgradeConfirmForm.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

using UpCategory = DRUpgrade::UpCategory;
using Section = DRUpgrade::SectionType;
using GFType = GameFormEvent::GameFormEventType;

// Entry i is resolved into BaseRows[i] by OnInit, so both arrays need the same length. Names are
// spelled out in full because they follow no common prefix: the small-fish row mixes
// "SEarningButton", "SImageLight" and "SEValueText".
const std::array<UpgradeForm::BaseNames, 4> UpgradeForm::kBaseNames = {{
    {UpCategory::Hurt, "HurtButton", "HurtCostText", "HurtLevelText", "HurtImageLight", "HurtValueText",
     "NextHurtValueText", "HurtArrow", "CurHurtLevelText", "HurtBlockPanel", "HurtUnlockPanel", "HurtMax"},
    {UpCategory::SmallFishEarning, "SEarningButton", "SEarningCostText", "SEarningLevelText", "SImageLight",
     "SEValueText", "SENextValueText", "SEArrow", "CurSELevelText", "SEBlockPanel", "SEUnlockPanel", "SEMax"},
    {UpCategory::MidFishEarning, "MEarningButton", "MEarningCostText", "MEarningLevelText", "MImageLight",
     "MEValueText", "MENextValueText", "MEArrow", "CurMELevelText", "MEBlockPanel", "MEUnlockPanel", "MEMax"},
    {UpCategory::BossFishEarning, "BEarningButton", "BEarningCostText", "BEarningLevelText", "BImageLight",
     "BEValueText", "BENextValueText", "BEArrow", "CurBELevelText", "BEBlockPanel", "BEUnlockPanel", "BEMax"},
}};

// The dot's name is listed apart from the prefix because it cannot be derived from it: LowerCost
// uses the prefix "LowerPrice", giving "LowerPriceButton", but its dot is "LowerCostTip".
const std::array<UpgradeForm::SkillNames, 7> UpgradeForm::kSkillNames = {{
    {UpCategory::NetProbability, "NetProb", "NetProbTip"},
    {UpCategory::NetRange, "NetRange", "NetRangeTip"},
    {UpCategory::LowerCost, "LowerPrice", "LowerCostTip"},
    {UpCategory::HigherPrice, "HigherPrice", "HigherPriceTip"},
    {UpCategory::CriticalProbability, "CriticalProb", "CriticalTip"},
    {UpCategory::FireVelocity, "FireVelocity", "FireTip"},
    {UpCategory::Bounds, "Bounds", "BoundsTip"},
}};

// The prefix is joined directly to each suffix in OnInit, so "Ele" gives "EleIconBlock" and
// "EleButton".
const std::array<UpgradeForm::ToolNames, 3> UpgradeForm::kToolNames = {{
    {UpCategory::Electrified, "Ele"},
    {UpCategory::Laser, "Laser"},
    {UpCategory::PolluteWeak, "Weak"},
}};

namespace {

// A null object is skipped, so a widget absent from the template costs only its own display.
// Callers rely on this when they pass null for a text that was not found.
void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Reads the stored level, with the category's default for a save that has no entry yet. This is
// the raw level; GetEffectiveLevel is what the skill and tool rows use to decide whether they are
// locked.
int SavedLevel(PersistentDataComponent& data, UpCategory category) {
    return data.GetIntValue(DRUpgrade::SaveKey(category), DRUpgrade::DefaultLevel(category));
}

// Through the category's own setter: the earning setters tell the sea to refresh its factors.
void SetSavedLevel(PersistentDataComponent& data, UpCategory category, int level) {
    // There is no default branch: a category without a case here stores nothing, so a new category
    // needs its own line or its purchases will not be kept.
    switch (category) {
        case UpCategory::Hurt: data.SetHurtLevel(level); break;
        case UpCategory::SmallFishEarning: data.SetSFEarningLevel(level); break;
        case UpCategory::MidFishEarning: data.SetMFEarningLevel(level); break;
        case UpCategory::BossFishEarning: data.SetBFEarningLevel(level); break;
        case UpCategory::NetProbability: data.SetNetProbabilityLevel(level); break;
        case UpCategory::NetRange: data.SetNetRangeLevel(level); break;
        case UpCategory::LowerCost: data.SetLowerCostLevel(level); break;
        case UpCategory::HigherPrice: data.SetHigherPriceLevel(level); break;
        case UpCategory::FireVelocity: data.SetFireVelocityLevel(level); break;
        case UpCategory::CriticalProbability: data.SetCriticalProbabilityLevel(level); break;
        case UpCategory::Bounds: data.SetBoundsLevel(level); break;
        case UpCategory::Electrified: data.SetElectrifiedLevel(level); break;
        case UpCategory::Laser: data.SetLaserLevel(level); break;
        case UpCategory::PolluteWeak: data.SetPolluteWeakLevel(level); break;
    }
}

// The row a lookup needs; a gap in the table is a data error the screen names once per lookup.
const DRUpgrade* RowAt(UpCategory category, int level, std::optional<Section> section = std::nullopt) {
    // Without a section the lookup goes by category and level alone. The result can be null, and
    // callers must test it.
    const DRUpgrade* row =
        section ? DRUpgrade::GetRow(*section, category, level) : DRUpgrade::GetRow(category, level);
    if (!row)
        Log::Error(Format("Upgrade row of category {0} at level {1} is missing.", static_cast<int>(category), level));
    return row;
}

// An unreadable effect is logged and the caller still gets a number, so the screen keeps drawing.
// The starting value 0 would read as "100%" in PercentText.
float NumberEffect(const DRUpgrade& row) {
    float e = 0;
    if (!row.TryGetValue(e)) Log::Error(Format("Upgrade row {0} has an unreadable effect '{1}'.", row.Id(), row.Effect));
    return e;
}

// Works like NumberEffect: a failed read is logged, and the row is still drawn with what the
// effect object holds.
DRUpgrade::ToolEffect ToolEffectOf(const DRUpgrade& row) {
    DRUpgrade::ToolEffect t;
    if (!row.TryGetToolEffect(t))
        Log::Error(Format("Upgrade row {0} has an unreadable tool effect '{1}'.", row.Id(), row.Effect));
    return t;
}

// Takes the sprite off a template object's Image. A missing object or Image gives null, which
// SetButton treats as "leave the picture alone".
SpritePtr SpriteOf(GameObject* obj) {
    auto* img = obj ? obj->GetComponent<Image>() : nullptr;
    return img ? img->sprite : nullptr;
}

// Sets both whether the button can be pressed and how it looks, so the two cannot drift apart.
void SetButton(Button* button, bool affordable, const SpritePtr& enable, const SpritePtr& disable) {
    if (!button) return;
    button->SetInteractable(affordable);
    if (auto* img = button->gameObject()->GetComponent<Image>()) {
        const SpritePtr& s = affordable ? enable : disable;
        // With no sprite for this state the button keeps its current picture instead of going
        // blank.
        if (s) img->SetSprite(s);
    }
}

// Clears earlier listeners before adding the new one. Tabs are initialised again on every switch,
// and with stacked listeners a single press would buy several levels.
void ReplaceClick(Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

}  // namespace

// The effect is a bonus on top of 100%: 0 gives "100%" and 0.25 gives "125%". On exact halves,
// 0.125 makes 112.5 and shows "112%", while 0.375 makes 137.5 and shows "138%".
std::string UpgradeForm::PercentText(float effect) {
    const float value = effect * 100.0f + 100.0f;
    // rint rounds halves to even under the default rounding mode.
    return Format("{0}%", static_cast<long long>(std::rint(static_cast<double>(value))));
}

// Resolves the template names into widget pointers. The category copied into each row is what the
// Find functions match on later, so it must be set here before any refresh or click.
void UpgradeForm::OnInit(const fw::UserData& userData) {
    ResourceBarBase::OnInit(userData);
    BaseToggle = FieldComponent<Toggle>("BaseToggle");
    SkillToggle = FieldComponent<Toggle>("SkillToggle");
    ToolsToggle = FieldComponent<Toggle>("ToolsToggle");
    BasePanel = FieldObject("BasePanel");
    SkillPanel = FieldObject("SkillPanel");
    ToolsPanel = FieldObject("ToolsPanel");
    BaseTipObject = FieldObject("BaseTipObject");
    SkillTipObject = FieldObject("SkillTipObject");
    ToolTipObject = FieldObject("ToolTipObject");
    CloseButton = FieldComponent<Button>("CloseButton");
    EnableImage = SpriteOf(FieldObject("EnableImage"));
    DisableImage = SpriteOf(FieldObject("DisableImage"));
    // The loop is bounded by the names table but also indexes BaseRows, which is why the two sizes
    // have to agree. The skill and tool loops below rest on the same pairing.
    for (std::size_t i = 0; i < kBaseNames.size(); ++i) {
        const BaseNames& n = kBaseNames[i];
        BaseRow& r = BaseRows[i];
        r.Category = n.Category;
        r.Button = FieldComponent<Button>(n.Button);
        r.CostText = FieldComponent<Text>(n.CostText);
        r.LevelText = FieldComponent<Text>(n.LevelText);
        r.ImageLight = FieldObject(n.ImageLight);
        r.ValueText = FieldComponent<Text>(n.ValueText);
        r.NextValueText = FieldComponent<Text>(n.NextValueText);
        r.Arrow = FieldObject(n.Arrow);
        r.CurLevelText = FieldComponent<Text>(n.CurLevelText);
        r.BlockPanel = FieldObject(n.BlockPanel);
        r.UnlockPanel = FieldObject(n.UnlockPanel);
        r.Max = FieldObject(n.Max);
    }
    for (std::size_t i = 0; i < kSkillNames.size(); ++i) {
        const SkillNames& n = kSkillNames[i];
        const std::string p = n.Prefix;
        SkillRow& r = SkillRows[i];
        r.Category = n.Category;
        r.Block = FieldObject((p + "Block").c_str());
        r.ReqLevelText = FieldComponent<Text>((p + "ReqLevelText").c_str());
        r.Button = FieldComponent<Button>((p + "Button").c_str());
        r.LevelText = FieldComponent<Text>((p + "LevelText").c_str());
        r.Image = FieldComponent<Image>((p + "Image").c_str());
        r.TitleText = FieldComponent<Text>((p + "TitleText").c_str());
        r.Tip = FieldObject(n.Tip);
    }
    for (std::size_t i = 0; i < kToolNames.size(); ++i) {
        const std::string p = kToolNames[i].Prefix;
        // Both helpers capture the prefix by reference, which is fine because they are used only
        // within this pass of the loop.
        auto obj = [&](const char* suffix) { return FieldObject((p + suffix).c_str()); };
        auto text = [&](const char* suffix) { return FieldComponent<Text>((p + suffix).c_str()); };
        ToolRow& r = ToolRows[i];
        r.Category = kToolNames[i].Category;
        r.IconBlock = obj("IconBlock");
        r.LevelText = text("LevelText");
        r.DurationLockText = obj("DurationLockText");
        r.RangeLockText = obj("RangeLockText");
        r.DurationLowText = text("DurationLowText");
        r.DurationHighText = text("DurationHighText");
        r.RangeLowText = text("RangeLowText");
        r.RangeHighText = text("RangeHighText");
        r.ButtonBlock = obj("ButtonBlock");
        r.ImageLight = obj("ImageLight");
        r.Button = FieldComponent<Button>((p + "Button").c_str());
        r.ReqText = text("ReqText");
        r.UnlockStatic = obj("UnlockStatic");
        r.MaxText = obj("MaxText");
        r.DiamondText = text("DiamondText");
        r.DurationArrow = obj("DurationArrow");
        r.RangeArrow = obj("RangeArrow");
    }
}

void UpgradeForm::OnOpen(const fw::UserData& userData) {
    ResourceBarBase::OnOpen(userData);
    // Cleared before SwitchToggle, because refreshing the base tab already raises BaseTip for a
    // row that can be afforded.
    BaseTip = SkillTip = ToolTip = false;
    GameObject* sdk = Global::SDKManager();
    // May stay null when there is no SDK object; SendUpgrade then does nothing and purchases go on
    // as usual.
    manager = sdk ? sdk->GetComponent<VellSDKManager>() : nullptr;
    ReplaceClick(CloseButton, [this] {
        PlaySound(Constant::Sound::ButtonTap);
        Close(true);
    });
    // Must be set before the first tab is refreshed, since rows compare it with their unlock
    // chapter. It is not read again while the form is open. Without saved data it is 0.
    CurLevel = GameEntry::PersistentData ? DRUpgrade::PlayerLevelCode(*GameEntry::PersistentData) : 0;
    SwitchToggle(0);
    Toggle* toggles[] = {BaseToggle, SkillToggle, ToolsToggle};
    for (int i = 0; i < 3; ++i) {
        if (!toggles[i]) continue;
        toggles[i]->onValueChanged.RemoveAllListeners();
        toggles[i]->onValueChanged.AddListener([this, i](bool on) {
            // Switching tabs raises a change on the toggle going off as well as on the one going
            // on; only the latter selects a tab.
            if (on) SwitchToggle(i);
        });
    }
    // The flag keeps one subscription per opening. A second one would handle the same UpgradeEvent
    // twice.
    if (GameEntry::Event && !m_Subscribed) {
        GameEntry::Event->Subscribe(UpgradeEvent::EventId(), this, &UpgradeForm::OnUpgrade);
        m_Subscribed = true;
    }
    // SwitchToggle refreshed only the base tab, so the dots of the two hidden tabs still have to
    // be worked out. These calls also bring the base and tool buttons up to date.
    UpdateBaseTip();
    UpdateSkillTip();
    UpdateToolTip();
}

void UpgradeForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    ResourceBarBase::OnClose(isShutdown, userData);
    // Unsubscribes only what OnOpen subscribed. The flag is cleared even when the event component
    // is already gone, so the next opening can subscribe again.
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(UpgradeEvent::EventId(), this, &UpgradeForm::OnUpgrade);
    m_Subscribed = false;
    manager = nullptr;
}

void UpgradeForm::SwitchToggle(int index) {
    Toggle* toggles[] = {BaseToggle, SkillToggle, ToolsToggle};
    GameObject* panels[] = {BasePanel, SkillPanel, ToolsPanel};
    // The chosen toggle goes on before the others go off, so a toggle group never sees none on.
    if (index >= 0 && index < 3 && toggles[index]) toggles[index]->SetIsOn(true, false);
    // An index outside 0 to 2 turns all three toggles off and hides all panels, then ends in the
    // warning below.
    for (int i = 0; i < 3; ++i) {
        if (toggles[i]) toggles[i]->SetIsOn(i == index, false);
        Show(panels[i], i == index);
    }
    switch (index) {
        case 0: InitBaseTab(); break;
        case 1: InitSkillTab(); break;
        case 2: InitToolsTab(); break;
        default: Log::Warning(Format("Upgrade screen has no tab {0}.", index)); break;
    }
}

// Returns null for a category that belongs to another tab, so callers test the result.
UpgradeForm::BaseRow* UpgradeForm::FindBaseRow(UpCategory category) {
    for (BaseRow& r : BaseRows)
        if (r.Category == category) return &r;
    return nullptr;
}

UpgradeForm::SkillRow* UpgradeForm::FindSkillRow(UpCategory category) {
    for (SkillRow& r : SkillRows)
        if (r.Category == category) return &r;
    return nullptr;
}

UpgradeForm::ToolRow* UpgradeForm::FindToolRow(UpCategory category) {
    for (ToolRow& r : ToolRows)
        if (r.Category == category) return &r;
    return nullptr;
}

// The level passed is the one being bought, not the one the player holds: callers at saved level 3
// pass 4.
void UpgradeForm::SendUpgrade(UpCategory category, int level) {
    if (!manager) return;
    manager->Upgrade.TW_Category = static_cast<int>(category);
    manager->Upgrade.TW_Level = level;
    manager->SendEvent(SDKStatisticsEventType::Upgrade);
}

// ---- base tab ---------------------------------------------------------------------------------

void UpgradeForm::InitBaseTab() {
    for (BaseRow& row : BaseRows) {
        const UpCategory c = row.Category;
        // The click captures the category rather than the level, so each press reads the saved
        // level afresh and repeated presses move up one level at a time.
        ReplaceClick(row.Button, [this, c] { OnBaseButtonClick(c); });
        RefreshBaseRow(row);
    }
}

// Puts a row into one of three states: maxed, locked until a later chapter, or for sale. The
// current value and level at the end are filled in for all three.
void UpgradeForm::RefreshBaseRow(BaseRow& row) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    const int level = SavedLevel(*data, row.Category);
    const int max = DRUpgrade::GetMaxLevel(row.Category);
    // Tested first because a maxed row has no level + 1 to look up; RowAt would log an error for
    // it. The block panel covers the row here and also in the locked state.
    if (level >= max) {
        Show(row.Arrow, false);
        Show(row.BlockPanel, true);
        Show(row.Max, true);
        Show(row.CostText ? row.CostText->gameObject() : nullptr, false);
        Show(row.UnlockPanel, false);
        Show(row.LevelText ? row.LevelText->gameObject() : nullptr, false);
    } else {
        Show(row.Arrow, true);
        // If the row is missing, the price, lock and next value keep what they showed before.
        if (const DRUpgrade* next = RowAt(row.Category, level + 1, Section::BaseSection)) {
            if (CurLevel < next->UnlockChapter) {
                Show(row.Max, false);
                Show(row.CostText ? row.CostText->gameObject() : nullptr, true);
                Show(row.UnlockPanel, true);
                Show(row.BlockPanel, true);
                Show(row.LevelText ? row.LevelText->gameObject() : nullptr, true);
                // The unlock code packs two numbers as first x 100 + second, so 305 fills Int1
                // with 3 and Int2 with 5. Packed this way, the plain < test above orders codes by
                // the first number and then by the second.
                LocalizedTextExtensions::SetParameterValue(row.LevelText, "Int1", next->UnlockChapter / 100);
                LocalizedTextExtensions::SetParameterValue(row.LevelText, "Int2", next->UnlockChapter % 100);
            } else {
                // This may raise BaseTip but does not show the dot; UpdateBaseTip does that.
                UpdateBaseButton(*next);
                Show(row.BlockPanel, false);
                BigNumberText::Show(row.CostText, next->Cost);
            }
            // Written for locked rows too, so the player sees what the next level would give.
            SetText(row.NextValueText, PercentText(NumberEffect(*next)));
        }
    }
    // Level 0 has no row to ask for. The fixed "100%" equals PercentText(0), the value without any
    // bonus.
    const DRUpgrade* cur = level > 0 ? RowAt(row.Category, level, Section::BaseSection) : nullptr;
    if (!cur) {
        SetText(row.ValueText, "100%");
        SetText(row.CurLevelText, "(Lv.0)");
    } else {
        SetText(row.ValueText, PercentText(NumberEffect(*cur)));
        SetText(row.CurLevelText, Format("(Lv.{0})", cur->Level));
    }
}

// Takes the row of the level to be bought, not of the level held. It only ever raises BaseTip: one
// affordable row is enough for the dot, and a later unaffordable row must not put it out.
void UpgradeForm::UpdateBaseButton(const DRUpgrade& nextRow) {
    BaseRow* row = FindBaseRow(nextRow.Category);
    if (!row || !GameEntry::PersistentData) return;
    // Having exactly the price counts as affordable, matching the coins < cost refusal in
    // OnBaseButtonClick.
    const bool affordable = !(GameEntry::PersistentData->GetCoinCount() < nextRow.Cost);
    if (affordable) BaseTip = true;
    SetButton(row->Button, affordable, EnableImage, DisableImage);
}

// Buys one level with coins. For example, at saved level 3 with 700 coins and a level 4 row
// costing 500, it leaves 200 coins and stores level 4.
void UpgradeForm::OnBaseButtonClick(UpCategory category) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    BaseRow* row = FindBaseRow(category);
    if (!data || !row) return;
    const int level = SavedLevel(*data, category);
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    SoundExtension::PlaySound(Constant::Sound::Upgrade);
    SendUpgrade(category, level + 1);
    const DRUpgrade* next = DRUpgrade::GetNextRow(category, level);
    if (!next) return;
    const BigInteger coins = data->GetCoinCount();
    // The charge depends on the count read just now, not on the button's state, so the coin count
    // cannot go below zero here.
    if (coins < next->Cost) return;
    data->SetCoinCount(coins - next->Cost);
    SetSavedLevel(*data, category, level + 1);
    // Must follow the store, because the refresh reads the saved level back to choose the row's
    // state and next price.
    RefreshBaseRow(*row);
    TweenComponent::RestartById(row->ImageLight, "Light_Move");
}

// Walks the base rows whether or not their tab is visible, and so also keeps the button pictures
// in step with the coin count. BaseTip must be cleared beforehand if the dot is to be able to go
// out.
void UpgradeForm::UpdateBaseTip() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    for (const BaseRow& row : BaseRows) {
        const int level = SavedLevel(*data, row.Category);
        if (level >= DRUpgrade::GetMaxLevel(row.Category)) continue;
        const DRUpgrade* next = RowAt(row.Category, level + 1);
        // Chapter-locked rows are left out; otherwise a cheap upgrade that cannot be bought yet
        // would light the dot.
        if (next && CurLevel >= next->UnlockChapter) UpdateBaseButton(*next);
    }
    Show(BaseTipObject, BaseTip);
}

// ---- skill tab --------------------------------------------------------------------------------

void UpgradeForm::InitSkillTab() {
    for (SkillRow& row : SkillRows) {
        const UpCategory c = row.Category;
        ReplaceClick(row.Button, [this, c] { OnSkillButtonClick(c); });
        RefreshSkillRow(row);
    }
}

// Locked or open is decided by the effective level rather than the saved one. When it is 0 or
// less, req carries the text for the "Chap" parameter, and a missing value becomes an empty
// string.
void UpgradeForm::RefreshSkillRow(SkillRow& row) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    std::optional<std::string> req;
    const int level = DRUpgrade::GetEffectiveLevel(row.Category, *data, req);
    if (level <= 0) {
        Show(row.Block, true);
        LocalizedTextExtensions::SetParameterValue(row.ReqLevelText, "Chap", req.value_or(""));
        Show(row.Button ? row.Button->gameObject() : nullptr, false);
        return;
    }
    // A maxed skill has no next price to test. Its dot is hidden by UpdateSkillTip instead, which
    // OnUpgrade runs right after this refresh.
    if (level < DRUpgrade::GetMaxLevel(row.Category)) HandleTip(level, row.Category);
    Show(row.Block, false);
    Show(row.Button ? row.Button->gameObject() : nullptr, true);
    SetText(row.LevelText, Format("LV.{0}", level));
}

// Expects a level below the maximum, as it looks up level + 1. The row's own dot is set either
// way, while the tab's flag is only raised.
void UpgradeForm::HandleTip(int level, UpCategory category) {
    SkillRow* row = FindSkillRow(category);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!row || !data) return;
    const DRUpgrade* next = RowAt(category, level + 1);
    // Either currency is enough. With a price of 500 coins or 20 diamonds, a player with 100 coins
    // and 20 diamonds gets the dot. A missing row counts as not affordable.
    const bool affordable =
        next && (!(data->GetCoinCount() < next->Cost) || data->GetDiamondCount() >= next->DiamondCost);
    if (affordable) SkillTip = true;
    Show(row->Tip, affordable);
}

// Charges nothing and stores nothing; it only hands the confirm form what it needs. The level
// changes on this screen when OnUpgrade receives the event.
void UpgradeForm::OnSkillButtonClick(UpCategory category) {
    SkillRow* row = FindSkillRow(category);
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!row || !data) return;
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    UpgradeConfirmData d;
    d.Category = category;
    // A missing image or title is passed on as a null sprite or an empty string, so the form still
    // opens.
    d.ImageSprite = row->Image ? row->Image->sprite : nullptr;
    d.Level = SavedLevel(*data, category);
    d.Title = row->TitleText ? row->TitleText->text() : std::string();
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::UpgradeConfirmForm, d);
}

// Recomputes the dot of each unlocked skill and then the tab's. Like the other two Update
// functions, it cannot put the tab dot out unless SkillTip was cleared first.
void UpgradeForm::UpdateSkillTip() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    // The dots go in this order; it differs from the rows' order, which is harmless.
    static constexpr UpCategory order[] = {UpCategory::NetProbability, UpCategory::LowerCost,
                                           UpCategory::NetRange,       UpCategory::HigherPrice,
                                           UpCategory::CriticalProbability, UpCategory::FireVelocity,
                                           UpCategory::Bounds};
    for (UpCategory c : order) {
        std::optional<std::string> req;
        const int level = DRUpgrade::GetEffectiveLevel(c, *data, req);
        // A locked skill neither lights the tab dot nor has its own dot touched.
        if (level <= 0) continue;
        if (level < DRUpgrade::GetMaxLevel(c)) HandleTip(level, c);
        else if (SkillRow* row = FindSkillRow(c)) Show(row->Tip, false);
    }
    Show(SkillTipObject, SkillTip);
}

// Completes a skill purchase: stores the level carried by the event, tells the game forms where
// needed, then redraws the row and the dots.
void UpgradeForm::OnUpgrade(const fw::EventSender&, const fw::GameEventArgs& e) {
    const auto& ue = static_cast<const UpgradeEvent&>(e);
    PersistentDataComponent* data = GameEntry::PersistentData;
    const int c = static_cast<int>(ue.Category);
    // The range test relies on the skill categories lying together in the enum, from
    // NetProbability to Bounds. Base and tool purchases are stored by their own click handlers.
    if (!data || c < static_cast<int>(UpCategory::NetProbability) || c > static_cast<int>(UpCategory::Bounds)) return;
    // The event carries the new level itself, not a step, so it is stored as it is. This comes
    // before the notifications below so that listeners reading the saved level find the new one.
    SetSavedLevel(*data, ue.Category, ue.Level);
    if (ue.Category == UpCategory::LowerCost) ChapterFormsShared::FireGameForm(this, GFType::CannonLowerCost);
    if (ue.Category == UpCategory::HigherPrice) ChapterFormsShared::FireGameForm(this, GFType::HigherSalePrice);
    if (SkillRow* row = FindSkillRow(ue.Category)) RefreshSkillRow(*row);
    // The resource change of this purchase was heard before the level was stored; the tab dot is
    // recomputed with the new level so it does not stay lit for a price already paid.
    SkillTip = false;
    UpdateSkillTip();
}

// ---- tools tab --------------------------------------------------------------------------------

void UpgradeForm::InitToolsTab() {
    for (ToolRow& row : ToolRows) {
        const UpCategory c = row.Category;
        ReplaceClick(row.Button, [this, c] { OnToolButtonClick(c); });
        RefreshToolRow(row);
    }
}

// Covers locked, upgradable and maxed tools. The left-hand values describe the level held and the
// right-hand ones the next level.
void UpgradeForm::RefreshToolRow(ToolRow& row) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    std::optional<std::string> req;
    const int level = DRUpgrade::GetEffectiveLevel(row.Category, *data, req);
    auto textObj = [](Text* t) { return t ? t->gameObject() : nullptr; };
    // The locked state returns early and hides the two current-value texts, as there is no level
    // to describe.
    if (level <= 0) {
        Show(row.IconBlock, true);
        Show(row.ButtonBlock, true);
        LocalizedTextExtensions::SetParameterValue(row.ReqText, "Chap", req.value_or(""));
        SetText(row.LevelText, "LV.0");
        Show(row.DurationLockText, true);
        Show(row.RangeLockText, true);
        Show(textObj(row.DurationLowText), false);
        Show(textObj(row.RangeLowText), false);
        return;
    }
    Show(row.IconBlock, false);
    Show(row.DurationLockText, false);
    Show(row.RangeLockText, false);
    const int max = DRUpgrade::GetMaxLevel(row.Category);
    const DRUpgrade* cur = RowAt(row.Category, level);
    if (level < max) {
        if (const DRUpgrade* next = RowAt(row.Category, level + 1)) {
            UpdateToolButton(*next);
            Show(row.ButtonBlock, false);
            Show(row.DurationArrow, true);
            Show(row.RangeArrow, true);
            // Values are shown with one decimal: a duration of 2.5 reads "2.5s" and a size of 2
            // reads "x2.0".
            const DRUpgrade::ToolEffect n = ToolEffectOf(*next);
            SetText(row.DiamondText, Format("{0}", next->DiamondCost));
            SetText(row.DurationHighText, Format("{0:F1}s", n.Duration));
            SetText(row.RangeHighText, Format("x{0:F1}", n.Size));
        }
    } else {
        // The same cover serves locked and maxed tools, so the requirement texts have to be
        // swapped for the max text to tell the two apart.
        Show(row.ButtonBlock, true);
        Show(row.MaxText, true);
        Show(row.UnlockStatic, false);
        Show(textObj(row.ReqText), false);
        Show(row.DurationArrow, false);
        Show(row.RangeArrow, false);
    }
    // Undoes the hiding done in the locked state, for a tool that has been unlocked since the row
    // was last drawn.
    Show(textObj(row.DurationLowText), true);
    Show(textObj(row.RangeLowText), true);
    if (cur) {
        const DRUpgrade::ToolEffect c = ToolEffectOf(*cur);
        SetText(row.DurationLowText, Format("{0:F1}s", c.Duration));
        SetText(row.RangeLowText, Format("x{0:F1}", c.Size));
    }
    SetText(row.LevelText, Format("LV.{0}", level));
}

// The tool counterpart of UpdateBaseButton, priced in diamonds only. Holding exactly the cost is
// enough.
void UpgradeForm::UpdateToolButton(const DRUpgrade& nextRow) {
    ToolRow* row = FindToolRow(nextRow.Category);
    if (!row || !GameEntry::PersistentData) return;
    const bool affordable = GameEntry::PersistentData->GetDiamondCount() >= nextRow.DiamondCost;
    if (affordable) ToolTip = true;
    SetButton(row->Button, affordable, EnableImage, DisableImage);
}

// Buys one level with diamonds: 50 held and a cost of 30 leave 20. With no next row or too few
// diamonds it returns before anything is charged or stored.
void UpgradeForm::OnToolButtonClick(UpCategory category) {
    PersistentDataComponent* data = GameEntry::PersistentData;
    ToolRow* row = FindToolRow(category);
    if (!data || !row) return;
    const int level = SavedLevel(*data, category);
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    SoundExtension::PlaySound(Constant::Sound::Upgrade);
    SendUpgrade(category, level + 1);
    const DRUpgrade* next = DRUpgrade::GetNextRow(category, level);
    if (!next) return;
    const int diamonds = data->GetDiamondCount();
    if (diamonds < next->DiamondCost) return;
    data->SetDiamondCount(diamonds - next->DiamondCost);
    SetSavedLevel(*data, category, level + 1);
    // Any category other than the first two falls through to WeakLevelup, so a fourth tool would
    // need its own branch here.
    const GFType type = category == UpCategory::Electrified ? GFType::EleNetLevelup
                        : category == UpCategory::Laser     ? GFType::LaserLevelup
                                                            : GFType::WeakLevelup;
    // Fired after the level is stored, so a listener that reads the save sees the level just
    // bought.
    ChapterFormsShared::FireGameForm(this, type);
    RefreshToolRow(*row);
    TweenComponent::RestartById(row->ImageLight, "Light_Move");
}

// Updates the buttons and the dot together, skipping maxed and chapter-locked tools. It works from
// saved levels and CurLevel, unlike RefreshToolRow, which asks for the effective level.
void UpgradeForm::UpdateToolTip() {
    PersistentDataComponent* data = GameEntry::PersistentData;
    if (!data) return;
    for (const ToolRow& row : ToolRows) {
        const int level = SavedLevel(*data, row.Category);
        if (level >= DRUpgrade::GetMaxLevel(row.Category)) continue;
        const DRUpgrade* next = RowAt(row.Category, level + 1);
        if (next && CurLevel >= next->UnlockChapter) UpdateToolButton(*next);
    }
    Show(ToolTipObject, ToolTip);
}

// ---- resources --------------------------------------------------------------------------------

void UpgradeForm::OnResourceChanged(const fw::EventSender& sender, const fw::GameEventArgs& e) {
    ResourceBarBase::OnResourceChanged(sender, e);
    const auto& re = static_cast<const ResourceChangedEvent&>(e);
    if (re.ResFlag == 2) {
        // The flags are cleared first because the updates can only raise them; without this a dot
        // would stay lit after the diamonds were spent.
        SkillTip = ToolTip = false;
        UpdateSkillTip();
        UpdateToolTip();
    } else if (re.ResFlag == 1) {
        // Skills appear in both branches because HandleTip accepts coins or diamonds, while base
        // rows look only at coins.
        BaseTip = SkillTip = false;
        UpdateBaseTip();
        UpdateSkillTip();
    }
}

}  // namespace tw::game
