// The main screen's buy button, shop button, sale badge and tip, and the outcome of a sale.
#include <cstdio>

#include "core/BigNumberText.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GuideProgress.h"
#include "mainscreen/GuideHelper.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/PurchaseBridge.h"
#include "mainscreen/UIExtension.h"
#include "core/AssetLoadHelper.h"
#include "core/Constant.h"
#include "core/GameEntry.h"

namespace tw::game {

namespace {

// A float in general format of up to seven significant digits ("7.5", "5").
std::string General(float value) {
    // 32 bytes are ample: seven digits with sign, point and a two-digit exponent take about 13.
    char buf[32];
    // Seven digits hide the rounding noise of float: 0.075 times 100 can come out as 7.5000005 and
    // still prints as "7.5".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

// A null badge is ignored, and a badge without a Text is still switched on.
void SetBadge(GameObject* badge, const std::string& text) {
    if (!badge) return;
    badge->SetActive(true);
    if (auto* t = badge->GetComponentInChildren<Text>(true)) t->SetText(text);
}

// The Effect of the row of a category at a level, as a number.
bool EffectOf(DRUpgrade::UpCategory category, int level, float& e) {
    // A missing row and a value that cannot be read both give false, and the callers then hide
    // their badge.
    const DRUpgrade* row = DRUpgrade::GetRow(category, level);
    return row && row->TryGetValue(e);
}

template <class T>
void BindField(FieldBindings* fb, GameObject* root, const char* member, const char* name, T*& out) {
    // The output stays untouched when neither the member nor the object name leads anywhere. For a
    // GameObject field the object itself is stored, for other types its component, which may be
    // null.
    GameObject* obj = fb ? fb->Resolve(member) : nullptr;
    if (!obj) obj = root->FindDeep(name);
    if (!obj) return;
    if constexpr (std::is_same_v<T, GameObject>) out = obj;
    else out = obj->GetComponent<T>();
}

}  // namespace

// The effect is a fraction, not a percentage: UpdateBuyButton passes 0.05 here and writes the same
// value as "-5%" on the badge.
BigInteger GameForm::BuyPrice(const BigInteger& cost, float lowerCostEffect) {
    return UpgradeEffect::LowerCostPrice(cost, lowerCostEffect);
}

void GameForm::BindPurchaseFields() {
    // Several entry points call this, so whichever runs first does the binding. The flag is set
    // before the lookups and they are not repeated, so the form's objects must exist by the first
    // call.
    if (m_PurchaseBound) return;
    m_PurchaseBound = true;
    GameObject* root = CachedObject();
    auto* fb = root->GetComponent<FieldBindings>();
    // The template's "fields" name the objects; the object names are the fallback.
    BindField(fb, root, "BuyButton", "Button_Buy", BuyButton);
    BindField(fb, root, "BuyBlock", "Image_BuyBlock", BuyBlock);
    BindField(fb, root, "CostText", "Text_Cost", CostText);
    BindField(fb, root, "CannonImage", "Image_BuyCannon", CannonImage);
    BindField(fb, root, "CannonBaseImage", "Image_BuyCannonBase", CannonBaseImage);
    BindField(fb, root, "LowerCostEffect", "Image_LowerCost", LowerCostEffect);
    BindField(fb, root, "SaleEffect", "Image_SaleEffect", SaleEffect);
    BindField(fb, root, "SaleButton", "Button_Sale", SaleButton);
    BindField(fb, root, "SaleTipPanel", "Panel_SaleTip", SaleTipPanel);
    BindField(fb, root, "ShopButton", "Button_Shop", ShopButton);
}

// The flag keeps a repeated call from subscribing twice. It is set together with the subscription,
// so a call made while the event component is absent can be repeated later.
void GameForm::SubscribeSale() {
    if (!m_SaleSubscribed && GameEntry::Event) {
        GameEntry::Event->Subscribe(SaleEvent::EventId(), this, &GameForm::OnSaleEvent);
        m_SaleSubscribed = true;
    }
}

// The order counts: the fields are bound first, UpdateBuyButton then works out CannonCost, and
// UpdateBuyBlock compares that cost with the coins.
void GameForm::OpenPurchase() {
    BindPurchaseFields();
    ReplaceButtonListener(BuyButton, [this] { OnBuyButtonClick(); });
    UpdateBuyButton();
    UpdateBuyBlock();
}

// Binds the fields itself, so it does not depend on OpenPurchase having run before.
void GameForm::WireShopButton() {
    BindPurchaseFields();
    ReplaceButtonListener(ShopButton, [this] { OnShopButtonClick(); });
}

void GameForm::WireSaleButton() {
    BindPurchaseFields();
    ReplaceButtonListener(SaleButton, [this] { OnSaleButtonClick(); });
}

void GameForm::ClosePurchase() {
    if (m_SaleSubscribed && GameEntry::Event)
        GameEntry::Event->Unsubscribe(SaleEvent::EventId(), this, &GameForm::OnSaleEvent);
    // Cleared even when the event component has already gone, so that a later SubscribeSale
    // subscribes anew.
    m_SaleSubscribed = false;
}

// Other event types pass through without effect. A change of the discount redoes the whole buy
// button, because CannonCost has to be derived again from the table price.
void GameForm::OnPurchaseFormEvent(int eventType) {
    using T = GameFormEvent::GameFormEventType;
    if (eventType == static_cast<int>(T::CannonLowerCost)) UpdateBuyButton();
    if (eventType == static_cast<int>(T::HigherSalePrice)) UpdateSaleEffect();
}

// Sets picture, level label, discount badge and CannonCost for the player's default cannon level.
// CannonCost is also what OnBuyButtonClick charges, so the price shown and the price paid come
// from the same field.
void GameForm::UpdateBuyButton() {
    auto* data = GameEntry::PersistentData;
    if (!data) return;
    const int level = data->GetDefaultCannonLevel();
    Image* barrel = CannonImage;
    Image* base = CannonBaseImage;
    AssetLoadHelper::SharedInstance().LoadCannon(level, [barrel](SpritePtr s) {
        // Without a sprite the picture stays as it was.
        if (!barrel || !s) return;
        barrel->SetSprite(std::move(s));
        // White at full alpha shows the sprite in its own colours, whatever tint or transparency
        // the image had.
        barrel->color = Color{1, 1, 1, 1};
        barrel->SetNativeSize();
    });
    AssetLoadHelper::SharedInstance().LoadCannonBase(level, [base](SpritePtr s) {
        if (!base || !s) return;
        base->SetSprite(std::move(s));
        base->color = Color{1, 1, 1, 1};
    });
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    const DRCannon* row = table ? table->GetDataRow(level) : nullptr;
    // Without a row the label, the badge and CannonCost keep their earlier values.
    if (!row) {
        Log::Warning(Format("Can not find cannon '{0}' for the buy button.", level));
        return;
    }
    // Starts from the full table price on each run, so a discount is never taken from a price that
    // is already discounted.
    CannonCost = row->Cost;
    // The button names the level it sells: after a new top cannon it sells a higher one.
    if (GameObject* t = BuyButton ? BuyButton->gameObject()->Find("Text_Level") : nullptr)
        if (auto* label = t->GetComponent<Text>()) label->SetText(Format("Lv.{0}", level));
    // The call needs this argument, but its content is not used here.
    std::optional<std::string> req;
    const int c = DRUpgrade::GetLowerCostLevel(*data, req);
    float e = 0;
    // Level 0 means no discount has been bought. An unreadable row is treated the same way: the
    // badge goes and the full price stands.
    if (c <= 0 || !EffectOf(DRUpgrade::UpCategory::LowerCost, c, e)) {
        if (LowerCostEffect) LowerCostEffect->SetActive(false);
    } else {
        // An effect of 0.05 gives "-5%".
        SetBadge(LowerCostEffect, "-" + General(e * 100.0f) + "%");
        CannonCost = BuyPrice(CannonCost, e);
    }
    // Written after the discount, so the label carries the reduced price.
    BigNumberText::Show(CostText, CannonCost);
}

void GameForm::UpdateBuyBlock() {
    auto* data = GameEntry::PersistentData;
    // The block covers the button only while the cost is above the coins. With 100 coins and a
    // cost of 100 it is off, which matches the test in OnBuyButtonClick.
    if (BuyBlock && data) BuyBlock->SetActive(CannonCost > data->GetCoinCount());
}

void GameForm::OnBuyButtonClick() {
    PlaySound(Constant::Sound::ButtonTap);
    auto* data = GameEntry::PersistentData;
    if (!data) return;
    // The tutorial's buy step passes on its second press, whether or not that press buys.
    if (GuideProgress::StoredStep(*data) + 1 == static_cast<int>(GuideStep::BuyCannon)) {
        // The old value is compared: the first press reads 0 and does nothing, the second reads 1
        // and passes the step, later ones read 2 and more. Presses made during other steps are not
        // counted.
        if (buyCnt++ == 1) GuideHelper::Instance().PassGuide(GuideStep::BuyCannon);
    }
    const int slot = EmptySlotIndex();
    // Checked before the coins, so a full board answers with the toast even when the player is
    // also short of money, and nothing is charged.
    if (slot == -1) {
        PurchaseBridge::Toast(std::string("Tips_NoEmpty"));
        return;
    }
    const BigInteger coins = data->GetCoinCount();
    // Too few coins end the press silently; an exact match is enough to buy.
    if (coins < CannonCost) return;
    data->SetCoinCount(coins - CannonCost);
    // Kept in a local so that the cannon placed and the purchase reported have the same level.
    const int level = data->GetDefaultCannonLevel();
    AddBatteryAtSlot(slot, level);
    PurchaseBridge::ReportCannonBuy(level, "coin1");
}

void GameForm::OnShopButtonClick() {
    PlaySound(Constant::Sound::ButtonTap);
    if (GameEntry::UI) UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::ShopForm);
}

void GameForm::OnSaleButtonClick() {
    PlaySound(Constant::Sound::ButtonTap);
    if (!SaleTipPanel) return;
    // The tween may sit on the panel itself or on one of its children.
    TweenComponent* tip = TweenComponent::Find(SaleTipPanel, "Text_In");
    if (!tip) tip = TweenComponent::FindInChildren(SaleTipPanel, "Text_In");
    // The tip shows for a moment, then goes again.
    SaleTipPanel->SetActive(true);
    if (tip) tip->Restart();
    // The countdown of an earlier press is stopped; otherwise it would hide the tip before the new
    // press had its full kSaleTipSeconds.
    if (m_SaleTipCor) StopSequence(m_SaleTipCor);
    m_SaleTipCor = StartSequence(HideSaleTipCo(kSaleTipSeconds));
}

Task GameForm::HideSaleTipCo(float seconds) {
    co_await WaitSeconds(seconds);
    if (SaleTipPanel) SaleTipPanel->SetActive(false);
    // The wait is over, so the handle is dropped and the next press does not stop a finished
    // sequence.
    m_SaleTipCor = 0;
}

void GameForm::UpdateSaleEffect() {
    // Binds for itself, since a form event can lead here without OpenPurchase.
    BindPurchaseFields();
    auto* data = GameEntry::PersistentData;
    if (!data) return;
    std::optional<std::string> req;
    const int h = DRUpgrade::GetHigherPriceLevel(*data, req);
    float e = 0;
    // No level or no readable row means no badge. This method touches the badge alone; the price
    // of a sale arrives with the SaleEvent.
    if (h <= 0 || !EffectOf(DRUpgrade::UpCategory::HigherPrice, h, e)) {
        if (SaleEffect) SaleEffect->SetActive(false);
        return;
    }
    // An effect of 0.1 gives "+10%".
    SetBadge(SaleEffect, "+" + General(e * 100.0f) + "%");
}

// Ends a sale dialog. On confirmation the cannon leaves the board or the fire row, its saved level
// becomes 0 and the price is paid; otherwise it goes back under its slot.
void GameForm::OnSaleEvent(const fw::EventSender&, const fw::GameEventArgs& args) {
    // The cast relies on this handler being subscribed under SaleEvent's id alone.
    const auto& e = static_cast<const SaleEvent&>(args);
    auto* data = GameEntry::PersistentData;
    GameObject* cannon = e.CannonObject;
    // The cannon may have gone while the dialog was open (the screen closed): nothing to do.
    if (!data || !cannon || cannon->IsDestroyed()) return;
    // Looked up before the branch because both outcomes need it: a sale uses the index to clear
    // the saved level, a return uses the slot to choose offset and firing.
    CannonSlot* fireSlot = nullptr;
    int fireIndex = -1;
    for (int i = 0; i < static_cast<int>(FireSlotList.size()); ++i)
        if (FireSlotList[i] && FireSlotList[i]->GetCannonObject() == cannon) {
            fireSlot = FireSlotList[i];
            fireIndex = i;
        }
    if (e.Confirm) {
        bool sold = false;
        for (auto it = Batteries.begin(); it != Batteries.end(); ++it)
            if (it->second == cannon) {
                // The key is read here, before the erase makes the iterator invalid; the loop must
                // also end right after the erase.
                data->SetCannonLevelByIndex(it->first, 0);
                GameObject::Destroy(cannon);
                Batteries.erase(it);
                sold = true;
                break;
            }
        // Tried only when the board did not hold the cannon. The slot removes its own cannon here,
        // instead of a direct Destroy.
        if (!sold && fireSlot) {
            data->SetCannonLevelBySlotIndex(fireIndex, 0);
            fireSlot->RemoveCannon();
            sold = true;
        }
        // A cannon that stands nowhere was already taken off the board: it pays nothing.
        if (!sold) return;
        // Pays the price carried by the event; it is not worked out again.
        data->AddCoinCount(e.Price);
        return;
    }
    GameObject* slot = e.AttachedObject;
    // With the slot gone there is nowhere to return to, so the cannon is left as it is.
    if (!slot || slot->IsDestroyed()) return;
    // Back where it came from, standing as the board stands its cannons.
    if (cannon->parent() != slot) cannon->SetParent(slot, false);
    cannon->transform().localScale = {1, 1};
    const bool inFire = fireSlot != nullptr;
    // The two rows stand their cannons at different heights, so the offset follows the row; it is
    // negated, so a positive constant lowers the cannon.
    cannon->transform().SetLocalPosition({0, -(inFire ? kOffsetInFire : kOffsetNotFire), 0});
    // A cannon in the fire row starts firing again, one on the board does not.
    if (auto* item = cannon->GetComponent<CannonUIItem>(); item && inFire) item->AutoFire();
}

}  // namespace tw::game
