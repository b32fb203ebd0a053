/*
 * Pays the offline coins by one of two routes: the plain button adds them as they are, and a
 * watched video, arriving through the base's AdEvent, adds kVideoFactor times as many. The base's
 * answered flag keeps both from paying in one opening.
 */
#include "forms/OfflineForm.h"

#include "core/BigNumberText.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Widgets.h"

namespace tw::game {

void OfflineForm::OnInit(const fw::UserData& userData) {
    OfferFormBase::OnInit(userData);
    NormalButton = FieldComponent<Button>("NormalButton");
    MulButton = FieldComponent<Button>("MulButton");
    CoinText = FieldComponent<Text>("CoinText");
    BindOfferButtons(nullptr, MulButton);
    AddButtonListener(NormalButton, [this] { OnNormalButtonClick(); });
}

void OfflineForm::OnOpen(const fw::UserData& userData) {
    OfferFormBase::OnOpen(userData);
    const BigInteger* coins = userData.As<BigInteger>();
    // Without coins the form still opens with zero, so either button can dismiss it.
    Coins = coins ? *coins : BigInteger::Zero;
    if (!coins) Log::Error("OfflineForm needs the offline coins as a BigInteger; it pays nothing.");
    BigNumberText::Show(CoinText, Coins);
}

void OfflineForm::OnNormalButtonClick() {
    if (Answered()) return;
    if (auto* d = GameEntry::PersistentData) d->AddCoinCount(Coins);
    CloseOffer();
}

void OfflineForm::OnVideoWatched() {
    // For 250 coins this adds 1000. AdEvent closes the dialog afterwards.
    if (auto* d = GameEntry::PersistentData) d->AddCoinCount(Coins * BigInteger(kVideoFactor));
}

}  // namespace tw::game
