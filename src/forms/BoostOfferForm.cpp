/*
 * Common body of the timed-boost offers. The derived class passes in the ad type, the duration
 * parameter and the event; OnOpen shows the duration and a watched video fires the event.
 */
#include "forms/BoostOfferForm.h"

#include "core/Global.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"

namespace tw::game {

void BoostOfferForm::OnInit(const fw::UserData& userData) {
    OfferFormBase::OnInit(userData);
    CloseButton = FieldComponent<Button>("CloseButton");
    DurationText = FieldComponent<Text>("DurationText");
    AdButton = FieldComponent<Button>("AdButton");
    BindOfferButtons(CloseButton, AdButton);
}

void BoostOfferForm::OnOpen(const fw::UserData& userData) {
    OfferFormBase::OnOpen(userData);
    // Looked up at each opening, not kept from OnInit.
    const std::optional<int> seconds = OfferFormsShared::ParamInt(m_DurationParam);
    // Without the parameter the boost's length is unknown: the text stays empty rather than wrong.
    if (DurationText) DurationText->SetText(seconds ? Global::FormatSeconds(*seconds) : "");
}

// Sends just the event type, without the seconds.
void BoostOfferForm::OnVideoWatched() { ChapterFormsShared::FireGameForm(this, m_Event); }

}  // namespace tw::game
