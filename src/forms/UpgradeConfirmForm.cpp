/*
 * Sells a skill's levels one at a time, working on its own copy of the opening data. Data.Level
 * drives everything: the texts, the prices and the affordability blocks are worked out from it and
 * from the upgrade row one above it. A purchase checks the balance, then runs Bought to report the
 * sale and raise the level, stores the reduced balance, and ends with FireUpgrade, which announces
 * the new level and redraws. Between purchases, ResourceChangedEvent keeps the two blocks in step
 * with the balances.
 */
#include "forms/UpgradeConfirmForm.h"

#include <cstdio>

#include "bridge/VellSDKManager.h"
#include "core/BigNumberText.h"
#include "core/Constant.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/LocalizedTextExtensions.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace tw::game {

using UpCategory = DRUpgrade::UpCategory;
using Section = DRUpgrade::SectionType;

namespace {

void Show(GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Lets Show accept a widget that was not found: a null component becomes a null object, which Show
// skips.
GameObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }

// A single-precision number in general form: up to 7 significant digits, no trailing zeros.
std::string General(float value) {
    // The longest results, such as "-1.234567e-38", take 13 characters, so 32 bytes leave ample
    // room.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace

// Bounds effects are read as whole numbers and the rest as floats. An effect of 0.125 reads
// "+12.5%" for NetProbability and "-12.5%" for LowerCost, while 1.5 in a category without its own
// case reads "x1.5". An unreadable effect is logged, and a text is still returned.
std::string UpgradeConfirmForm::ValueText(UpCategory category, const DRUpgrade& row) {
    if (category == UpCategory::Bounds) {
        int n = 0;
        if (!row.TryGetCount(n)) Log::Error(Format("Upgrade row {0} has an unreadable effect '{1}'.", row.Id(), row.Effect));
        return Format("x{0}", n);
    }
    float e = 0;
    if (!row.TryGetValue(e)) Log::Error(Format("Upgrade row {0} has an unreadable effect '{1}'.", row.Id(), row.Effect));
    switch (category) {
        case UpCategory::NetProbability:
        case UpCategory::HigherPrice:
        case UpCategory::CriticalProbability: return "+" + General(e * 100.0f) + "%";
        case UpCategory::LowerCost: return "-" + General(e * 100.0f) + "%";
        default: return "x" + General(e);
    }
}

void UpgradeConfirmForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    TitleText = FieldComponent<Text>("TitleText");
    CurLevelText = FieldComponent<Text>("CurLevelText");
    CurLevelPanel = FieldObject("CurLevelPanel");
    NextLevelText = FieldComponent<Text>("NextLevelText");
    CurValueText = FieldComponent<Text>("CurValueText");
    NextValueText = FieldComponent<Text>("NextValueText");
    CoinButton = FieldComponent<Button>("CoinButton");
    CoinBlock = FieldObject("CoinBlock");
    DiamondButton = FieldComponent<Button>("DiamondButton");
    DiamondBlock = FieldObject("DiamondBlock");
    CoinText = FieldComponent<Text>("CoinText");
    DiamondText = FieldComponent<Text>("DiamondText");
    SkillImage = FieldComponent<Image>("SkillImage");
    CloseButton = FieldComponent<Button>("CloseButton");
    MaxPanel = FieldObject("MaxPanel");
    MaxLevelText = FieldComponent<Text>("MaxLevelText");
    MaxValueText = FieldComponent<Text>("MaxValueText");
    ImageBG = FieldObject("ImageBG");
    DescText = FieldComponent<Text>("DescText");
    // OnOpen adds no listeners, so opening the form again does not stack a second action on a
    // button.
    if (CloseButton)
        CloseButton->onClick.AddListener([this] {
            PlaySound(Constant::Sound::ButtonTap);
            AnimateClose();
        });
    if (CoinButton) CoinButton->onClick.AddListener([this] { OnCoinButtonClick(); });
    if (DiamondButton) DiamondButton->onClick.AddListener([this] { OnDiamondButtonClick(); });
}

void UpgradeConfirmForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    const UpgradeConfirmData* data = userData.As<UpgradeConfirmData>();
    if (!data) Log::Error("UpgradeConfirmForm needs an UpgradeConfirmData.");
    // A copy, so that purchases can raise Level without changing the opener's data. Missing or
    // wrong data falls back to the defaults: NetProbability at level 0 with an empty title.
    Data = data ? *data : UpgradeConfirmData{};
    if (SkillImage && Data.ImageSprite) SkillImage->SetSprite(Data.ImageSprite);
    // The refreshes read Data, so they must come after it is set.
    RefreshTexts();
    RefreshCoinBlock();
    RefreshDiamondBlock();
    if (GameEntry::Event && !m_Subscribed) {
        GameEntry::Event->Subscribe(ResourceChangedEvent::EventId(), this, &UpgradeConfirmForm::OnResourceChanged);
        m_Subscribed = true;
    }
}

void UpgradeConfirmForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    AnimateCloseFormBase::OnClose(isShutdown, userData);
    if (m_Subscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(ResourceChangedEvent::EventId(), this, &UpgradeConfirmForm::OnResourceChanged);
    // Cleared even when the event component is gone, so that the next OnOpen can subscribe again.
    m_Subscribed = false;
}

const DRUpgrade* UpgradeConfirmForm::NextRow() const {
    // With a top level of 10, level 9 gives row 10 and level 10 gives nullptr. The table lookup
    // may also find no row, so callers test the result in every case.
    if (Data.Level >= DRUpgrade::GetMaxLevel(Data.Category)) return nullptr;
    return DRUpgrade::GetRow(Section::SkillSection, Data.Category, Data.Level + 1);
}

// Draws one of two layouts, one for a level that can still rise and one for the top level. Both
// branches set the panels and buttons they share, because a purchase can move the open dialog from
// the first layout to the second.
void UpgradeConfirmForm::RefreshTexts() {
    const DRUpgrade* cur = DRUpgrade::GetRow(Section::SkillSection, Data.Category, Data.Level);
    const DRUpgrade* next = DRUpgrade::GetRow(Section::SkillSection, Data.Category, Data.Level + 1);
    const int max = DRUpgrade::GetMaxLevel(Data.Category);
    const auto* tips = DataTableExtension::GetTable<DRTips>();
    // The category's number doubles as the id of its tips row.
    if (const DRTips* tip = tips ? tips->GetDataRow(static_cast<int>(Data.Category)) : nullptr)
        LocalizedTextExtensions::SetTerm(DescText, tip->DetailDesc);
    else Log::Warning(Format("No tips row {0} for the upgrade dialog's description.", static_cast<int>(Data.Category)));
    SetText(TitleText, Data.Title);
    if (Data.Level < max) {
        Show(CurLevelPanel, true);
        Show(MaxPanel, false);
        Show(ObjectOf(CoinButton), true);
        Show(ObjectOf(DiamondButton), true);
        Show(ObjectOf(CurLevelText), true);
        SetText(CurLevelText, Format("Lv.{0}", Data.Level));
        if (cur) SetText(CurValueText, ValueText(Data.Category, *cur));
        // The current level is already drawn at this point; only the next level and its prices
        // keep their old texts. NextRow returns null for the same gap, so neither button can sell
        // the missing level.
        if (!next) {
            Log::Error(Format("Upgrade row of category {0} at level {1} is missing.", static_cast<int>(Data.Category),
                              Data.Level + 1));
            return;
        }
        SetText(NextLevelText, Format("Lv.{0}", next->Level));
        SetText(NextValueText, ValueText(Data.Category, *next));
        BigNumberText::Show(CoinText, next->Cost);
        SetText(DiamondText, Format("{0}", next->DiamondCost));
    } else {
        Show(MaxPanel, true);
        Show(ObjectOf(CoinButton), false);
        Show(ObjectOf(DiamondButton), false);
        Show(CurLevelPanel, false);
        if (cur) SetText(MaxValueText, ValueText(Data.Category, *cur));
        SetText(MaxLevelText, Format("Lv.{0}", Data.Level));
    }
}

void UpgradeConfirmForm::RefreshCoinBlock() {
    // The block shows only while the balance is below the price: at a price of 100 it shows with
    // 99 coins and hides with 100. At the top level there is no price to compare, and the block
    // stays as it was.
    const DRUpgrade* next = NextRow();
    if (next && GameEntry::PersistentData) Show(CoinBlock, GameEntry::PersistentData->GetCoinCount() < next->Cost);
}

void UpgradeConfirmForm::RefreshDiamondBlock() {
    // Same rule as for coins, using the row's diamond price.
    const DRUpgrade* next = NextRow();
    if (next && GameEntry::PersistentData)
        Show(DiamondBlock, GameEntry::PersistentData->GetDiamondCount() < next->DiamondCost);
}

void UpgradeConfirmForm::OnResourceChanged(const fw::EventSender&, const fw::GameEventArgs& e) {
    // ResFlag 1 stands for coins, and any other value refreshes the diamond block. The cast relies
    // on this handler being subscribed to ResourceChangedEvent alone.
    if (static_cast<const ResourceChangedEvent&>(e).ResFlag == 1) RefreshCoinBlock();
    else RefreshDiamondBlock();
}

void UpgradeConfirmForm::OnCoinButtonClick() {
    PlaySound(Constant::Sound::ButtonTap);
    PersistentDataComponent* data = GameEntry::PersistentData;
    const DRUpgrade* next = NextRow();
    if (!data || !next) return;
    const BigInteger coins = data->GetCoinCount();
    // The balance is checked here as well, so a sale does not depend on the block being up to
    // date. A balance equal to the price is enough.
    if (coins < next->Cost) return;
    PlaySound(Constant::Sound::Upgrade);
    // Balance and price are taken before Bought raises the level. With 500 coins and a price of
    // 120, the store is set to 380. Because the level is raised before the balance is written, a
    // block refresh during that write compares with the following level's price.
    const BigInteger price = next->Cost;
    Bought();
    data->SetCoinCount(coins - price);
    FireUpgrade();
}

void UpgradeConfirmForm::OnDiamondButtonClick() {
    PlaySound(Constant::Sound::ButtonTap);
    PersistentDataComponent* data = GameEntry::PersistentData;
    const DRUpgrade* next = NextRow();
    if (!data || !next) return;
    const int diamonds = data->GetDiamondCount();
    if (diamonds < next->DiamondCost) return;
    PlaySound(Constant::Sound::Upgrade);
    // Same order as for coins: take the price, raise the level, write the balance, then announce.
    const int price = next->DiamondCost;
    Bought();
    data->SetDiamondCount(diamonds - price);
    FireUpgrade();
}

void UpgradeConfirmForm::Bought() {
    GameObject* sdk = Global::SDKManager();
    if (auto* manager = sdk ? sdk->GetComponent<VellSDKManager>() : nullptr) {
        manager->Upgrade.TW_Category = static_cast<int>(Data.Category);
        // Reports the level before the purchase, so it must be read before the increase below. The
        // level rises even when there is no SDK manager to report to.
        manager->Upgrade.TW_Level = Data.Level;
        manager->SendEvent(SDKStatisticsEventType::Upgrade);
    }
    Data.Level += 1;
}

void UpgradeConfirmForm::FireUpgrade() {
    if (GameEntry::Event) {
        auto e = GameEntry::Event->Acquire<UpgradeEvent>();
        e->Category = Data.Category;
        // Bought has already run, so this is the new level: a purchase from 3 to 4 reports 3 to
        // the SDK and 4 here. The fields are filled before Fire, since the event is moved away
        // there.
        e->Level = Data.Level;
        GameEntry::Event->Fire(this, std::move(e));
    }
    TweenComponent::RestartById(ImageBG, "Panel_Scale");
    // Switches to the top-level layout when the purchase reached the last level.
    RefreshTexts();
    // Both prices moved to the next level: the blocks follow them now, not at the next change of
    // that currency.
    RefreshCoinBlock();
    RefreshDiamondBlock();
}

}  // namespace tw::game
