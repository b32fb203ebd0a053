/*
 * Picks a coin or diamond prize from the current level's chapter row and pays it in single or in
 * kVideoFactor times the amount. OnOpen fixes Chapter and IsCoin, and Grant later reads both, so
 * the prize paid is the one shown. The plain button pays and closes the offer itself, while
 * OnVideoWatched only pays; both then report the level.
 */
#include "forms/TreasureForm.h"

#include "bridge/VellSDKManager.h"
#include "core/BigNumberText.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace tw::game {

void TreasureForm::OnInit(const fw::UserData& userData) {
    OfferFormBase::OnInit(userData);
    CoinText = FieldComponent<Text>("CoinText");
    DiamondText = FieldComponent<Text>("DiamondText");
    NormalButton = FieldComponent<Button>("NormalButton");
    AdButton = FieldComponent<Button>("AdButton");
    BindOfferButtons(nullptr, AdButton);
    AddButtonListener(NormalButton, [this] { OnNormalButtonClick(); });
}

void TreasureForm::OnOpen(const fw::UserData& userData) {
    OfferFormBase::OnOpen(userData);
    // A missing parameter gives ratio 0, which is never above u, so the prize is diamonds. Without
    // an engine u is 0, so any positive ratio gives coins.
    const float ratio = OfferFormsShared::ParamNumber(kRatioParam).value_or(0.0f);
    Engine* engine = Engine::Current();
    // The game's one random service, so a seeded run offers the same prizes.
    const float u = engine ? engine->random().Value() : 0.0f;
    // Cleared first so that no row from an earlier opening remains. While it is null, both paying
    // handlers do nothing.
    Chapter = nullptr;
    if (auto* d = GameEntry::PersistentData) {
        const Pair<int, int> level = d->GetCurrentLevel();
        const auto* chapters = DataTableExtension::GetTable<DRChapter>();
        // The row id joins both level parts: level 2-3 reads row 203.
        Chapter = chapters ? chapters->GetDataRow(level.First * 100 + level.Second) : nullptr;
    }
    if (!Chapter) {
        // Nothing is known to pay: the chest only closes.
        Log::Error("TreasureForm: there is no chapter row for the current level; the treasure pays nothing.");
        CloseOffer();
        return;
    }
    // With ratio 0.5, a draw of 0.25 gives coins and a draw of exactly 0.5 gives diamonds.
    IsCoin = CoinPrize(ratio, u);
    Text* shown = IsCoin ? CoinText : DiamondText;
    Text* hidden = IsCoin ? DiamondText : CoinText;
    // Both texts are set each time, since an earlier opening may have shown the other one.
    if (hidden) hidden->gameObject()->SetActive(false);
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    if (IsCoin) BigNumberText::Show(shown, Chapter->BonusCoin);
    else shown->SetText(Format("{0}", Chapter->BonusDiamond));
    TweenComponent* pulse = TweenComponent::Find(shown->gameObject(), IsCoin ? "Coin_Scale" : "Diamond_Scale");
    TweenComponent* light = TweenComponent::FindInChildren(gameObject(), "Light_Show");
    if (light && pulse) {
        const bool coin = IsCoin;
        // Both tweens live on this form's objects, so the callback cannot outlive them.
        light->OnComplete.Set([pulse, coin] {
            if (coin) pulse->Restart();
            else pulse->Play();
        });
    }
}

void TreasureForm::OnNormalButtonClick() {
    if (Answered() || !Chapter) return;
    Grant(1);
    CloseOffer();
    SendTreasureBox();
}

void TreasureForm::OnVideoWatched() {
    if (!Chapter) return;
    Grant(kVideoFactor);
    SendTreasureBox();
}

// Callers must have checked Chapter, which is read here without a test. With BonusDiamond 5,
// factor 1 adds 5 diamonds and factor 4 adds 20.
void TreasureForm::Grant(int factor) {
    auto* d = GameEntry::PersistentData;
    if (!d) return;
    if (IsCoin) d->AddCoinCount(Chapter->BonusCoin * BigInteger(factor));
    else d->SetDiamondCount(d->GetDiamondCount() + Chapter->BonusDiamond * factor);
}

void TreasureForm::SendTreasureBox() {
    GameObject* obj = Global::SDKManager();
    auto* sdk = obj ? obj->GetComponent<VellSDKManager>() : nullptr;
    auto* d = GameEntry::PersistentData;
    if (!sdk || !d) return;
    // SendEvent receives only the event type, so the level has to be filled in beforehand.
    sdk->TreasureBox.TW_Chap = d->GetCurrentLevelString();
    sdk->SendEvent(SDKStatisticsEventType::TreasureBox);
}

}  // namespace tw::game
