/*
 * Shows a tool's running cooldown and offers to end it for a video or for diamonds. OnOpen takes
 * the tool from the user data, its cooldown from the upgrade row and its release date from the
 * save, then starts CountDownCo with the seconds already gone. Both ways of paying end in
 * FireReduceCD, which announces the flag and leaves the saved date alone. The countdown and the
 * buttons share the base's answered flag, so whichever comes first closes the dialog.
 */
#include "forms/ReduceCDForm.h"

#include <string>

#include "core/DateTime.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Format.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"
#include "mainscreen/UIExtension.h"

namespace tw::game {

DRUpgrade::UpCategory ReduceCDForm::ToolCategory(int flag) {
    if (flag == 1) return DRUpgrade::UpCategory::Electrified;
    if (flag == 2) return DRUpgrade::UpCategory::Laser;
    return DRUpgrade::UpCategory::PolluteWeak;
}

int ReduceCDForm::ToolCooldown(int flag, PersistentDataComponent& data) {
    const DRUpgrade::UpCategory category = ToolCategory(flag);
    const int level = data.GetIntValue(DRUpgrade::SaveKey(category), DRUpgrade::DefaultLevel(category));
    const DRUpgrade* row = DRUpgrade::GetRow(DRUpgrade::SectionType::ToolsSection, category, level);
    DRUpgrade::ToolEffect effect;
    if (!row || !row->TryGetToolEffect(effect)) {
        Log::Error(Format("ReduceCDForm: no readable tool row for category {0} at level {1}; no cooldown is shown.",
                          static_cast<int>(category), level));
        // Zero makes OnOpen skip the countdown and show 0:00 with an empty slider.
        return 0;
    }
    return effect.Cooldown;
}

// 125 gives 2:05, and 3600 gives 60:00, since there is no hour part.
std::string ReduceCDForm::CountdownText(int seconds) { return Format("{0}:{1:D2}", seconds / 60, seconds % 60); }

void ReduceCDForm::OnInit(const fw::UserData& userData) {
    OfferFormBase::OnInit(userData);
    Icon = FieldComponent<Image>("Icon");
    CdText = FieldComponent<Text>("CdText");
    CdSlider = FieldComponent<Image>("CdSlider");
    AdButton = FieldComponent<Button>("AdButton");
    DiamondButton = FieldComponent<Button>("DiamondButton");
    DiamondText = FieldComponent<Text>("DiamondText");
    CloseButton = FieldComponent<Button>("CloseButton");
    DiamondBlock = FieldObject("DiamondBlock");
    BindOfferButtons(CloseButton, AdButton);
    AddButtonListener(DiamondButton, [this] { OnDiamondButtonClick(); });
}

void ReduceCDForm::OnOpen(const fw::UserData& userData) {
    OfferFormBase::OnOpen(userData);
    m_CountDown = 0;
    Flag = 3;
    if (const auto* tool = userData.As<Pair<int, SpritePtr>>()) {
        // Narrowed to 1, 2 or 3, so the flag sent with ReduceCD is one of these whatever the
        // caller passed.
        Flag = tool->First == 1 || tool->First == 2 ? tool->First : 3;
        if (Icon && tool->Second) Icon->SetSprite(tool->Second);
    } else {
        Log::Warning("ReduceCDForm needs a Pair<int, SpritePtr> (tool flag, icon); it offers the weakening cloud.");
    }
    auto* d = GameEntry::PersistentData;
    if (!d) return;
    CdTime = ToolCooldown(Flag, *d);
    const DateTime released = Flag == 1 ? d->GetElecNetDate() : Flag == 2 ? d->GetLaserDate() : d->GetWeakDate();
    const std::int64_t elapsed = DateTime::Now() - released;

    Diamonds = OfferFormsShared::ParamInt(kPriceParam).value_or(0);
    if (DiamondText) DiamondText->SetText(Format("{0}", Diamonds));
    // Shows the balance at the moment of opening; OnDiamondButtonClick reads it again before
    // spending.
    if (DiamondBlock) DiamondBlock->SetActive(d->GetDiamondCount() < Diamonds);

    // With a cooldown of 90 and 30 seconds gone, the count starts at t = 30 and the slider at
    // about two thirds. The first test also means CountDownCo divides only by a positive cooldown.
    if (CdTime > 0 && elapsed < CdTime) {
        m_CountDown = StartSequence(CountDownCo(this, static_cast<float>(elapsed)));
    } else {
        // Already over: the tool is ready, nothing left to count.
        if (CdText) CdText->SetText(CountdownText(0));
        if (CdSlider) CdSlider->SetFillAmount(0);
    }
}

void ReduceCDForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // A countdown left running could carry on into the next opening and close it.
    if (m_CountDown) StopSequence(m_CountDown);
    m_CountDown = 0;
    OfferFormBase::OnClose(isShutdown, userData);
}

tw::Task ReduceCDForm::CountDownCo(ReduceCDForm* form, float t) {
    // The form hosts this sequence, so the form and its children outlive it.
    const float cd = static_cast<float>(form->CdTime);
    while (true) {
        if (t >= cd) {
            // The id is dropped first, so OnClose does not try to stop a sequence that ended by
            // itself.
            form->m_CountDown = 0;
            // An answered dialog is already closing, and its close animation must not be started
            // again.
            if (!form->Answered()) form->CloseOffer();
            co_return;
        }
        t += ChapterFormsShared::FrameTime();
        if (form->CdSlider) form->CdSlider->SetFillAmount(1.0f - t / cd);
        // The cast drops the fraction: 59.98 seconds left reads 0:59, and a final step past the
        // end by less than a second still reads 0:00.
        if (form->CdText) form->CdText->SetText(CountdownText(static_cast<int>(cd - t)));
        co_await tw::EndOfFrame();
    }
}

void ReduceCDForm::OnDiamondButtonClick() {
    auto* d = GameEntry::PersistentData;
    if (Answered() || !d) return;
    const int diamonds = d->GetDiamondCount();
    if (diamonds < Diamonds) {
        if (GameEntry::UI)
            UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::TipMessageForm, std::string(kTipNotEnoughDiamonds));
        // Too few diamonds leave the dialog open and unanswered, so the video can still be chosen.
        return;
    }
    // The price is taken before the event goes out, so a listener that reads the diamonds finds
    // the new balance.
    d->SetDiamondCount(diamonds - Diamonds);
    FireReduceCD();
    CloseOffer();
}

void ReduceCDForm::OnVideoWatched() { FireReduceCD(); }

void ReduceCDForm::FireReduceCD() {
    ChapterFormsShared::FireGameForm(this, GameFormEvent::GameFormEventType::ReduceCD, static_cast<std::int32_t>(Flag));
}

}  // namespace tw::game
