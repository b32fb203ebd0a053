/*
 * Drives one row of the cannon shop. ScrollCellIndex fires an event asking for data, and SetCannon
 * stores the cannon and derives the offer, pictures, price and bars from it. The three click
 * handlers first reserve a slot index; coins and diamonds are taken at once, while a video
 * purchase waits for AdEvent. All three paths meet in Complete, which announces the purchase.
 * Cannon, SlotIndex and LowerFac carry the state between these steps, so a press before SetCannon
 * only plays the tap sound.
 */
#include "mainscreen/CannonListItem.h"

#include <cmath>

#include "core/BigNumberText.h"
#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "core/UpgradeEffect.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/PurchaseBridge.h"
#include "core/AssetLoadHelper.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"

namespace tw::game {

namespace {

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Reads the object's own active flag; a missing widget counts as hidden.
bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }
bool Shown(const GameObject* o) { return o && o->activeSelf(); }

// The callbacks capture raw image pointers, which relies on the answer arriving during the call.
// The barrel is resized to its sprite; the base keeps the template's size.
void LoadPictures(int level, Image* barrel, Image* base) {
    // The helper answers at once; a picture that does not load keeps the template's own.
    AssetLoadHelper::SharedInstance().LoadCannon(level, [barrel](SpritePtr s) {
        if (!barrel || !s) return;
        barrel->SetSprite(std::move(s));
        barrel->SetNativeSize();
    });
    AssetLoadHelper::SharedInstance().LoadCannonBase(level, [base](SpritePtr s) {
        if (base && s) base->SetSprite(std::move(s));
    });
}

void SetBar(Image* bar, float fill, Color color) {
    if (!bar) return;
    bar->SetFillAmount(fill);
    bar->color = color;
}

// The Effect of the base upgrade at the player's level, or nothing below level 1.
bool BaseEffect(DRUpgrade::UpCategory category, int level, float& effect) {
    if (level <= 0) return false;
    const DRUpgrade* row = DRUpgrade::GetRow(DRUpgrade::SectionType::BaseSection, category, level);
    return row && row->TryGetValue(effect);
}

template <class T>
void Bind(FieldBindings* fb, GameObject* root, const char* name, T*& out) {
    // An explicit binding wins, and a deep search by name is the fallback. A name found neither
    // way leaves the member as it was, null by default, which is why the code below tests widgets
    // before use.
    GameObject* obj = fb ? fb->Resolve(name) : nullptr;
    if (!obj) obj = root->FindDeep(name);
    if (!obj) return;
    if constexpr (std::is_same_v<T, GameObject>) out = obj;
    else out = obj->GetComponent<T>();
}

}  // namespace

// With a best level of 10, rows 1 to 6 sell for coins, 7 for diamonds, 8 for a video, 9 and 10
// offer nothing and 11 is locked. The test for level 1 must come before the diamond and video
// tests: with a best level of 4, row 1 would otherwise be the diamond row.
CannonListItem::Offer CannonListItem::OfferFor(int level, int maxLevel) {
    if (level > maxLevel) return Offer::Locked;
    if (level == 1 || level <= maxLevel - 4) return Offer::Coin;
    if (level == maxLevel - 3) return Offer::Diamond;
    if (level == maxLevel - 2) return Offer::Video;
    return Offer::None;
}

// nearbyint follows the current floating-point rounding mode; half-to-even is the default, so the
// result depends on nobody changing it.
int CannonListItem::RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(static_cast<double>(value))); }

// Multiplies before dividing to keep the precision of whole numbers: a cost of 199 with a factor
// of 0.2 gives 199 x 80 / 100 = 159, while dividing first would give 80.
BigInteger CannonListItem::RealCost(const BigInteger& cost, float lowerFac) {
    if (lowerFac <= 0.01f) return cost;
    return cost * BigInteger(RoundHalfEven((1.0f - lowerFac) * 100.0f)) / BigInteger(100);
}

// 0 means that no cannon has been set yet.
int CannonListItem::ShownLevel() const { return Cannon ? Cannon->Id() : 0; }

BigInteger CannonListItem::GetRealCost() const { return Cannon ? RealCost(Cannon->Cost, LowerFac) : BigInteger(0); }

void CannonListItem::Awake() { Create(); }

// Awake, OnEnable and SetCannon all call this, so the row is ready whichever runs first. The flag
// makes later calls return early; without it each button would gain a second listener and one
// press would buy twice.
void CannonListItem::Create() {
    if (m_Created) return;
    m_Created = true;
    if (!ColorsSet) {
        Color::FromHex("#b0a696", DisableColor);
        Color::FromHex("#D45252", DamageCurColor);
        Color::FromHex("#AE3838", DamageAddColor);
        Color::FromHex("#FF9833", IncomeCurColor);
        Color::FromHex("#D47C25", IncomeAddColor);
        ColorsSet = true;
    }
    GameObject* root = gameObject();
    auto* fb = root->GetComponent<FieldBindings>();
    Bind(fb, root, "AdButton", AdButton);
    Bind(fb, root, "CoinButton", CoinButton);
    Bind(fb, root, "DiamondButton", DiamondButton);
    Bind(fb, root, "TextEffect", TextEffect);
    Bind(fb, root, "CannonImage", CannonImage);
    Bind(fb, root, "CannonBaseImage", CannonBaseImage);
    Bind(fb, root, "CannonMaskImage", CannonMaskImage);
    Bind(fb, root, "CannonBaseMaskImage", CannonBaseMaskImage);
    Bind(fb, root, "LevelText", LevelText);
    Bind(fb, root, "ImageLock", ImageLock);
    Bind(fb, root, "CurDamageSlider", CurDamageSlider);
    Bind(fb, root, "AddDamageSlider", AddDamageSlider);
    Bind(fb, root, "CurIncomeSlider", CurIncomeSlider);
    Bind(fb, root, "AddIncomeSlider", AddIncomeSlider);
    Bind(fb, root, "CoinText", CoinText);
    Bind(fb, root, "DiamondText", DiamondText);
    Bind(fb, root, "DiamondLock", DiamondLock);
    Bind(fb, root, "CoinBlock", CoinBlock);
    Bind(fb, root, "DiamondBlock", DiamondBlock);
    Bind(fb, root, "ImageLight", ImageLight);
    Bind(fb, root, "NeedLevelText", NeedLevelText);
    Bind(fb, root, "LevelLock", LevelLock);

    ReadLowerFac();
    // Needs ImageLight, so it has to follow the bindings above.
    if (ImageLight) LightAnim = TweenComponent::Find(ImageLight, "Light_Move");
    // Listeners hold the row's id: a press after the row died does nothing.
    const InstanceId self = GetInstanceId();
    auto with = [self](void (CannonListItem::*m)()) {
        return [self, m] {
            if (auto* row = dynamic_cast<CannonListItem*>(GameObject::ComponentFromId(self))) (row->*m)();
        };
    };
    if (CoinButton) CoinButton->onClick.AddListener(with(&CannonListItem::OnCoinButtonClick));
    if (DiamondButton) DiamondButton->onClick.AddListener(with(&CannonListItem::OnDiamondButtonClick));
    if (AdButton) AdButton->onClick.AddListener(with(&CannonListItem::OnAdButtonClick));
}

void CannonListItem::OnEnable() {
    Create();
    // The flag keeps a repeated enable from subscribing twice. It stays false while there is no
    // event component, so the next enable tries again.
    if (!m_Listening && GameEntry::Event) {
        GameEntry::Event->Subscribe(ResourceChangedEvent::EventId(), this, &CannonListItem::OnResourceChanged);
        m_Listening = true;
    }
}

void CannonListItem::OnDisable() {
    TweenComponent::RewindAll(gameObject());
    if (m_Listening && GameEntry::Event)
        GameEntry::Event->Unsubscribe(ResourceChangedEvent::EventId(), this, &CannonListItem::OnResourceChanged);
    m_Listening = false;
}

void CannonListItem::OnDestroy() {
    // Covers a row destroyed while still subscribed; after a normal OnDisable the flag is already
    // false.
    if (m_Listening && GameEntry::Event) GameEntry::Event->UnsubscribeAll(this);
    m_Listening = false;
    // A video asked for by this row must not call back into a dead row.
    PurchaseBridge::ForgetAdSource(this);
}

void CannonListItem::ReadLowerFac() {
    // Reset first, so that each early exit below means "no discount" and not the previous value.
    LowerFac = 0;
    auto* data = GameEntry::PersistentData;
    if (!data) return;
    std::optional<std::string> req;
    const int c = DRUpgrade::GetLowerCostLevel(*data, req);
    float e = 0;
    if (c > 0)
        if (const DRUpgrade* row = DRUpgrade::GetRow(DRUpgrade::UpCategory::LowerCost, c); row && row->TryGetValue(e))
            LowerFac = e;
}

void CannonListItem::SetCannon(const DRCannon* cannon, int maxLevel) {
    Create();
    // A null cannon leaves the row showing what it showed before.
    if (!cannon) return;
    // Read again for every row shown: a discount bought while the shop's rows exist applies at
    // once, to the price shown and to the price charged.
    ReadLowerFac();
    Cannon = cannon;
    const int L = cannon->Id();
    // M is the highest level in the cannon table, not the player's best level, which is maxLevel.
    // Without a table it falls back to L, and the row then counts as one of the last.
    int M = L;
    if (const auto* table = DataTableExtension::GetTable<DRCannon>())
        if (const DRCannon* top = table->MaxIdDataRow()) M = top->Id();

    // Rows are reused, so everything tied to an offer is hidden first and the branches below turn
    // on what applies. DiamondLock starts shown and is hidden for a row that can be bought;
    // OnResourceChanged relies on that.
    if (TextEffect) Show(TextEffect->gameObject()->parent(), false);
    Show(AdButton, false);
    Show(CoinButton, false);
    Show(DiamondButton, false);
    Show(DiamondLock, true);

    m_Offer = OfferFor(L, maxLevel);
    // Every row shows its level: a recycled row must not keep the level it showed before.
    if (LevelText) LevelText->SetText(Format("{0}", L));
    if (m_Offer == Offer::Locked) {
        Show(ImageLock, true);
        Show(CannonImage, false);
        Show(CannonBaseImage, false);
        Show(CannonBaseMaskImage, true);
        // A locked row shows four full bars in the disabled colour, which gives away none of its
        // values.
        for (Image* bar : {CurDamageSlider, AddDamageSlider, CurIncomeSlider, AddIncomeSlider})
            SetBar(bar, 1, DisableColor);
        LoadPictures(L, CannonMaskImage, CannonBaseMaskImage);
    } else {
        Show(CannonBaseMaskImage, false);
        Show(ImageLock, false);
        Show(CannonImage, true);
        Show(CannonBaseImage, true);
        LoadPictures(L, CannonImage, CannonBaseImage);
        if (CannonImage) CannonImage->color = Color{1, 1, 1, 1};
        if (CannonBaseImage) CannonBaseImage->color = Color{1, 1, 1, 1};
        if (m_Offer != Offer::None) Show(DiamondLock, false);
        if (m_Offer == Offer::Coin) {
            Show(CoinButton, true);
            // Must follow showing the button, because UpdateBlock ignores a button that is hidden.
            // It also reads Cannon and LowerFac, both set above.
            UpdateBlock(1);
            BigInteger price = cannon->Cost;
            // The same threshold as in RealCost, so the badge and the reduced price appear
            // together. A factor of 0.2 shows "-20%".
            if (LowerFac > 0.01f) {
                if (TextEffect) {
                    Show(TextEffect->gameObject()->parent(), true);
                    TextEffect->SetText(Format("-{0}%", RoundHalfEven(LowerFac * 100.0f)));
                }
                price = GetRealCost();
            }
            BigNumberText::Show(CoinText, price);
        } else if (m_Offer == Offer::Video) {
            Show(AdButton, true);
        } else if (m_Offer == Offer::Diamond) {
            Show(DiamondButton, true);
            if (DiamondText) DiamondText->SetText(std::to_string(cannon->DiamondCost));
            UpdateBlock(2);
        }
        // The bars are scaled to 1.5 times the top level, leaving room for upgrades. With M = 40
        // and L = 20 the span is 60 and the current bar fills to 0.33; an effect of 0.5 puts the
        // added bar at 1.5 x 20 / 60 = 0.5. The added bar thus holds the total, not the increase,
        // and is 0 without an upgrade.
        const float span = static_cast<float>(M) * 1.5f;
        const float cur = static_cast<float>(L) / span;
        float h = 0, s = 0;
        auto* data = GameEntry::PersistentData;
        const bool hasHurt = data && BaseEffect(DRUpgrade::UpCategory::Hurt, data->GetHurtLevel(), h);
        const bool hasIncome =
            data && BaseEffect(DRUpgrade::UpCategory::SmallFishEarning, data->GetSFEarningLevel(), s);
        SetBar(CurDamageSlider, cur, DamageCurColor);
        SetBar(AddDamageSlider, hasHurt ? (1 + h) * static_cast<float>(L) / span : 0, DamageAddColor);
        SetBar(CurIncomeSlider, cur, IncomeCurColor);
        SetBar(AddIncomeSlider, hasIncome ? (1 + s) * static_cast<float>(L) / span : 0, IncomeAddColor);
    }

    // The "buy after reaching" line only explains a row that has no way to buy it yet.
    const bool buyable = m_Offer == Offer::Coin || m_Offer == Offer::Video || m_Offer == Offer::Diamond;
    // A row is first offered beyond level 1 when the best level is L + 2, the video case of
    // OfferFor. For the last two rows that level is not in the table: with M = 40, row 39 would
    // ask for 41. They show LevelLock instead of the text.
    if (L > M - 2) {
        Show(NeedLevelText, false);
        Show(LevelLock, true);
    } else {
        Show(NeedLevelText, !buyable);
        if (NeedLevelText) NeedLevelText->SetParameter("Int", std::to_string(L + 2));
        Show(LevelLock, false);
    }
}

// The overlay covers the button when the balance is below the price; an exact balance is enough,
// as in the click handlers. A flag that does not match the visible button changes nothing.
void CannonListItem::UpdateBlock(int flag) {
    auto* data = GameEntry::PersistentData;
    if (!data || !Cannon) return;
    if (flag == 2 && Shown(DiamondButton)) Show(DiamondBlock, data->GetDiamondCount() < Cannon->DiamondCost);
    if (flag == 1 && Shown(CoinButton)) Show(CoinBlock, data->GetCoinCount() < GetRealCost());
}

void CannonListItem::OnResourceChanged(const fw::EventSender&, const fw::GameEventArgs& e) {
    // The cast holds because this handler is subscribed to that event's id alone. A video row has
    // no price to compare, and a shown DiamondLock means the row sells nothing.
    const auto& r = static_cast<const ResourceChangedEvent&>(e);
    if (!Shown(AdButton) && !Shown(DiamondLock)) UpdateBlock(r.ResFlag);
}

void CannonListItem::ScrollCellIndex(int idx) {
    if (!GameEntry::Event) return;
    auto e = GameEntry::Event->Acquire<CannonDatasourceEvent>();
    e->Index = idx;
    GameEntry::Event->Fire(this, std::move(e));
}

// Having no open game form and having no empty slot both give -1 and the same toast. The index
// stays in SlotIndex for Complete to send.
bool CannonListItem::ChooseSlot() {
    GameForm* form = PurchaseBridge::OpenGameForm();
    SlotIndex = form ? PurchaseBridge::EmptySlotIndex(*form) : -1;
    if (SlotIndex == -1) {
        PurchaseBridge::Toast("Tips_NoEmpty");
        return false;
    }
    return true;
}

void CannonListItem::OnCoinButtonClick() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    auto* data = GameEntry::PersistentData;
    // The slot is chosen before any payment, so a full board costs the player nothing.
    if (!data || !Cannon || !ChooseSlot()) return;
    const BigInteger price = GetRealCost();
    const BigInteger coins = data->GetCoinCount();
    if (coins < price) return;
    // Paid before Complete, so whoever handles the purchase event already sees the reduced
    // balance.
    data->SetCoinCount(coins - price);
    Complete("coin2");
}

void CannonListItem::OnDiamondButtonClick() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    auto* data = GameEntry::PersistentData;
    if (!data || !Cannon || !ChooseSlot()) return;
    const int diamonds = data->GetDiamondCount();
    // The diamond price is taken as it stands in the table; LowerFac applies to coins only.
    if (diamonds < Cannon->DiamondCost) return;
    data->SetDiamondCount(diamonds - Cannon->DiamondCost);
    Complete("diamond");
}

void CannonListItem::OnAdButtonClick() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    if (!Cannon || !ChooseSlot()) return;
    // Set before the request, so an answer that arrives during the call is accepted too.
    m_VideoAsked = true;
    PurchaseBridge::ShowRewardVideo(this, AdType::ShopCannon);
}

void CannonListItem::AdEvent(bool played, AdType adType) {
    if (!played || adType != AdType::ShopCannon || !Cannon || !m_VideoAsked) return;
    // Cleared before Complete, so a repeated callback for the same video cannot deliver a second
    // cannon.
    m_VideoAsked = false;
    Complete("AD");
}

// Checks neither payment nor slot; the callers must have settled both. The source string only goes
// into the report.
void CannonListItem::Complete(const char* source) {
    const int L = ShownLevel();
    if (GameEntry::Event) {
        auto e = GameEntry::Event->Acquire<GameFormEvent>();
        e->EventType = GameFormEvent::GameFormEventType::CannonBought;
        // Slot first, then level: a level 7 cannon bought for slot 2 travels as (2, 7).
        e->ExtraData = Pair<int, int>(SlotIndex, L);
        GameEntry::Event->Fire(this, std::move(e));
    }
    PurchaseBridge::Toast(Pair<int, std::string>(L, "Tips_CannonBuy"));
    if (LightAnim) LightAnim->Restart();
    PurchaseBridge::ReportCannonBuy(L, source);
}

void RegisterCannonListItem() {
    // The factory reads no parameters, since Create finds the widgets by name.
    ComponentRegistry::Instance().Register("CannonListItem",
                                           [](GameObject& owner, const Json&, TemplateContext&) -> Component* {
                                               return owner.AddComponent<CannonListItem>();
                                           });
}

}  // namespace tw::game
