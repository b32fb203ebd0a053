/*
 * Shows a passed level with its reward counting up, then hands the chosen amount to the background
 * as an event. OnOpen takes the chapter row and waits for the reward text's tween, whose
 * completion starts the count-up sequence. The count is display only: both buttons work from
 * Chapter->Reward and need not wait for it. Each paying route ends in Claim, and m_Claimed blocks
 * any later one.
 */
#include "forms/ChapterPassForm.h"

#include <algorithm>
#include <cmath>

#include "core/BigNumberText.h"
#include "core/Constant.h"
#include "core/DataTables/DRChapter.h"
#include "core/LocalizedTextExtensions.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"

namespace tw::game {

using namespace ChapterFormsShared;

BigInteger ChapterPassForm::CountUpValue(const BigInteger& reward, float t) {
    // The factor 2 matches kCountUpSeconds of 0.5, so the fraction reaches 1 just as the count
    // ends. Change both together; the cap absorbs a last frame that overshoots.
    const float f = std::min(1.0f, t * 2.0f);
    const auto tenths = static_cast<std::int64_t>(std::floor(f * 10.0f));
    // Multiplying first keeps the digits that whole-number division would lose. For a reward of 25
    // at t = 0.26, tenths is 5 and 125 / 10 shows 12; dividing first would show 10.
    return reward * BigInteger(tenths) / BigInteger(10);
}

void ChapterPassForm::OnInit(const fw::UserData& userData) {
    AnimateCloseFormBase::OnInit(userData);
    LevelText = FieldComponent<tw::Text>("LevelText");
    RewardText = FieldComponent<tw::Text>("RewardText");
    NormalButton = FieldComponent<tw::Button>("NormalButton");
    AdButton = FieldComponent<tw::Button>("AdButton");
    AddButtonListener(NormalButton, [this] { OnNormalButton(); });
    AddButtonListener(AdButton, [this] { OnAdButton(); });
}

void ChapterPassForm::OnOpen(const fw::UserData& userData) {
    AnimateCloseFormBase::OnOpen(userData);
    AnimateOpen();
    m_Claimed = false;
    m_Counting = false;
    Chapter = userData.Pointer<const DRChapter>();
    if (!Chapter) Chapter = userData.Pointer<DRChapter>();
    if (RewardText) RewardText->SetText("");
    if (!Chapter) {
        // Nothing to pay: the level stays passable from the main screen.
        Log::Warning("ChapterPassForm needs the chapter row of the level just passed.");
        // Keeps both buttons and AdEvent from paying while the form goes away.
        m_Claimed = true;
        Close(true);
        return;
    }
    // The id packs two numbers, so 305 is shown as 3 and 5.
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int1", Chapter->Id() / 100);
    LocalizedTextExtensions::SetParameterValue(LevelText, "Int2", Chapter->Id() % 100);

    TweenComponent* shown = nullptr;
    if (RewardText)
        for (auto& c : RewardText->gameObject()->components())
            if ((shown = dynamic_cast<TweenComponent*>(c.get()))) break;
    if (shown) {
        // The tween lives on this form's object, so the callback cannot outlive the form.
        shown->OnComplete.Set([this] {
            if (Available()) StartCountUp();
        });
    } else {
        Log::Error(
            Format("Form '{0}' has no tween on its RewardText; the reward shows at once.", gameObject()->name()));
        StartCountUp();
    }
    PlaySound(Constant::Sound::PassGame);
}

void ChapterPassForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // A video that ends after the form has gone pays nothing here.
    ForgetAdSource(this);
    AnimateCloseFormBase::OnClose(isShutdown, userData);
}

void ChapterPassForm::StartCountUp() {
    // A tween that completes again in the same opening does not start a second count.
    if (m_Counting || !Chapter) return;
    m_Counting = true;
    StartSequence(CountUpCo(this, Chapter->Reward));
}

tw::Task ChapterPassForm::CountUpCo(ChapterPassForm* form, BigInteger reward) {
    // The form hosts this sequence, so the form and its text outlive it.
    float t = 0;
    while (t < kCountUpSeconds) {
        t += FrameTime();
        BigNumberText::Show(form->RewardText, CountUpValue(reward, t));
        co_await tw::EndOfFrame();
    }
    BigNumberText::Show(form->RewardText, reward);
}

void ChapterPassForm::OnNormalButton() {
    if (m_Claimed || !Chapter) return;
    Claim(Chapter->Reward);
}

void ChapterPassForm::OnAdButton() {
    if (m_Claimed || !Chapter) return;
    ShowRewardVideo(this, AdType::LevelPass);
}

void ChapterPassForm::AdEvent(bool played, AdType adType) {
    if (!played || adType != AdType::LevelPass || m_Claimed || !Chapter || !Available()) return;
    Claim(Chapter->Reward * BigInteger(kVideoFactor));
}

void ChapterPassForm::Claim(const BigInteger& amount) {
    // Set before the event is fired, so a handler that leads back here cannot claim twice.
    m_Claimed = true;
    // The std::any stores its own copy of the amount, which a receiver reads as a BigInteger.
    FireBackground(this, BgCommonEventType::LevelPassing, amount);
    AnimateClose();
}

}  // namespace tw::game
