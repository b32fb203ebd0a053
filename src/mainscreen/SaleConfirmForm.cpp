/*
 * Prices one cannon and asks the player to sell or keep it. Opening stores the slot and cannon ids
 * and works out the price from the cannon's table row, the sale ratio and the higher-price
 * upgrade. Confirm, cancel and an unanswered close all go through Answer, which fires a SaleEvent;
 * this form neither pays coins nor removes the cannon itself.
 */
#include "mainscreen/SaleConfirmForm.h"

#include <cstdlib>

#include "core/BigNumberText.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/PurchaseBridge.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {
// The template's field bindings come first; a search by object name through the whole tree is the
// fallback. The result is nullptr when the object or its component is missing.
template <class T>
T* Field(GameObject* root, const char* name) {
    auto* fb = root->GetComponent<FieldBindings>();
    GameObject* obj = fb ? fb->Resolve(name) : nullptr;
    if (!obj) obj = root->FindDeep(name);
    return obj ? obj->GetComponent<T>() : nullptr;
}
}  // namespace

BigInteger SaleConfirmForm::SalePrice(const BigInteger& cost, float ratio, float higherPriceEffect) {
    return UpgradeEffect::SalePrice(cost, ratio, higherPriceEffect);
}

void SaleConfirmForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    GameObject* root = CachedObject();
    ConfirmButton = Field<Button>(root, "ConfirmButton");
    CancelButton = Field<Button>(root, "CancelButton");
    CoinText = Field<Text>(root, "CoinText");
    if (ConfirmButton) ConfirmButton->onClick.AddListener([this] { OnConfirm(); });
    if (CancelButton) CancelButton->onClick.AddListener([this] { OnCancel(); });
}

void SaleConfirmForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    m_Answered = false;
    // Cleared before the user data is checked, so after an early return OnClose finds no cannon
    // and fires nothing for the one shown last time.
    m_Slot = m_Cannon = 0;
    Price = BigInteger(0);
    const auto* pair = userData.As<Pair<GameObject*, GameObject*>>();
    if (!pair || !pair->First || !pair->Second) {
        Log::Warning("SaleConfirmForm needs the slot and the cannon.");
        return;
    }
    m_Slot = pair->First->GetInstanceId();
    m_Cannon = pair->Second->GetInstanceId();
    auto* item = pair->Second->GetComponent<CannonUIItem>();
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* row = item && table ? table->GetDataRow(item->GetLevel()) : nullptr;
    if (!row) {
        Log::Warning("SaleConfirmForm: the cannon has no cannon row.");
        return;
    }
    float r = 0;
    if (const DRParam* p = DRParam::Find(kSaleRatioParam)) {
        char* end = nullptr;
        r = std::strtof(p->Value.c_str(), &end);
        // The whole text must be a number: "0.5" passes, while "0.5x" or an empty text is logged
        // and counts as 0.
        if (end == p->Value.c_str() || *end != '\0') {
            Log::Error(Format("Parameter '{0}' is not a number: '{1}'.", kSaleRatioParam, p->Value));
            r = 0;
        }
    } else {
        Log::Error(Format("Parameter '{0}' is missing: cannons sell for nothing.", kSaleRatioParam));
    }
    float e = 0;
    if (auto* data = GameEntry::PersistentData) {
        std::optional<std::string> req;
        const int h = DRUpgrade::GetHigherPriceLevel(*data, req);
        // With no upgrade level, no row or no readable value the effect stays 0 and the plain
        // ratio applies.
        if (h > 0)
            if (const DRUpgrade* up = DRUpgrade::GetRow(DRUpgrade::UpCategory::HigherPrice, h);
                !up || !up->TryGetValue(e))
                e = 0;
    }
    // By the formula in the header, cost 1000 with ratio 0.5 and effect 0.5 gives 0.75, then 75 x
    // 1000 / 100 = 750.
    Price = SalePrice(row->Cost, r, e);
    BigNumberText::Show(CoinText, Price);
}

void SaleConfirmForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // Closed without an answer (the screen went away): the cannon goes back, nothing is sold.
    if (!isShutdown && !m_Answered && m_Cannon) Answer(false);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
}

void SaleConfirmForm::Answer(bool confirm) {
    // Set before the event goes out, so neither a second tap nor the later close can answer again.
    m_Answered = true;
    if (!GameEntry::Event) return;
    auto e = GameEntry::Event->Acquire<SaleEvent>();
    e->Confirm = confirm;
    // The objects are looked up from their ids only now, so a handler must accept nullptr for one
    // destroyed while the form was open.
    e->AttachedObject = GameObject::FromId(m_Slot);
    e->CannonObject = GameObject::FromId(m_Cannon);
    if (confirm) e->Price = Price;
    GameEntry::Event->Fire(this, std::move(e));
}

void SaleConfirmForm::OnConfirm() {
    PlaySound(Constant::Sound::ButtonTap);
    if (m_Answered) return;
    // Answered before the closing animation starts, so the OnClose that follows sees the sale as
    // settled and does not send a refusal.
    Answer(true);
    AnimateClose();
    if (auto* data = GameEntry::PersistentData) PurchaseBridge::ReportSaleCannon(data->GetCurrentLevelString());
}

void SaleConfirmForm::OnCancel() {
    PlaySound(Constant::Sound::ButtonTap);
    if (m_Answered) return;
    Answer(false);
    AnimateClose();
}

}  // namespace tw::game
