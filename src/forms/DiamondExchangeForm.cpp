/*
 * Offers a fixed number of diamonds for a watched video. OnOpen reads the quantity into DiamondCnt
 * and displays it, and OnVideoWatched announces the gift and then adds that same number. The
 * button handling is left to the base class.
 */
#include "forms/DiamondExchangeForm.h"

#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/ChapterForms.h"

namespace tw::game {

void DiamondExchangeForm::OnInit(const fw::UserData& userData) {
    OfferFormBase::OnInit(userData);
    CloseButton = FieldComponent<Button>("CloseButton");
    DiamondText = FieldComponent<Text>("DiamondText");
    AdButton = FieldComponent<Button>("AdButton");
    BindOfferButtons(CloseButton, AdButton);
}

void DiamondExchangeForm::OnOpen(const fw::UserData& userData) {
    OfferFormBase::OnOpen(userData);
    // A missing or negative quantity gives nothing rather than taking diamonds away.
    DiamondCnt = std::max(OfferFormsShared::ParamInt(kQtyParam).value_or(0), 0);
    if (DiamondText) DiamondText->SetText(Format("+{0}", DiamondCnt));
}

void DiamondExchangeForm::OnVideoWatched() {
    ChapterFormsShared::FireGameForm(this, GameFormEvent::GameFormEventType::DiamondBonus);
    // Pays the number read at opening, which is what the text promised. Without persistent data
    // the event still goes out but no diamonds are added.
    if (auto* d = GameEntry::PersistentData) d->SetDiamondCount(d->GetDiamondCount() + DiamondCnt);
}

}  // namespace tw::game
